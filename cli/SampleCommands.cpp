// placeholder: sample, eval and dump are being written
