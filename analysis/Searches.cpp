// placeholder until this library is written
