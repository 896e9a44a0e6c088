// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files a subcommand reads and writes, named in its errors, and "-" for the standard streams.
//
// An input/output error of a file comes out as "NAME: message" (main puts the program's name in
// front), the run time's message last; an output whose folder is missing says so before it. "-"
// reads standard input whole, bounded as a file is, or writes standard output once the work has
// succeeded (the picture or sample file is made in a private temporary first, so a failure writes
// nothing).
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/PrivateFolder.h"

namespace veltrana::cli {

// The name an error shows: "standard input" or "standard output" for "-".
std::string ShownName(const std::string& name, bool output);

// Runs work(); an InOutError it throws is thrown again as an error naming the file. With
// `allErrors` any error of the program is named (a picture's faults all concern its file). For
// "-", a message that names the path of standard input's copy names standard input instead.
template <typename Work>
void ForInput(const std::string& name, Work&& work, bool allErrors = false);

// A file to read: the name itself, or for "-" a copy of standard input held in memory and reached
// through a path of its own. Standard input larger than `limit` is refused.
class InputFile {
 public:
  InputFile(const std::string& name, std::uint64_t limit);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  const std::string& Path() const { return path_; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_, path_;
  int fd_ = -1;
};

// An output that is one of the inputs (the same file, also through another name, a link or a hard
// link; for "-" the file standard input or output stands for) would replace what is being read: a
// UsageError before anything is written. Names that do not exist yet, and streams that are not
// regular files (a terminal, a pipe), are no input's.
void RefuseOutputOverInput(const std::string& output, const std::string& input);

// A private folder in the temporaries' folder for files of a command's own (standard output's copy,
// a document's samples); `shownName` is what a failure to make it is told as.
std::unique_ptr<PrivateFolder> MakePrivateFolder(const std::string& shownName);

// A file to write: the name itself, or for "-" a private temporary that Finish() copies to
// standard output and that is removed in any case.
class OutputFile {
 public:
  explicit OutputFile(const std::string& name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  const std::string& Path() const { return path_; }
  bool IsStandardOutput() const { return name_ == "-"; }
  // Runs work(), which writes Path(); its input/output errors name the file (and a missing folder),
  // and for "-" the file written is then copied to standard output.
  template <typename Work>
  void Write(Work&& work);

 private:
  void Finish();
  [[noreturn]] void Rethrow(const std::exception& e) const;
  std::string name_, path_, folder_;
  std::unique_ptr<PrivateFolder> copy_;
};

// Thrown for a failure that concerns one file: what() is "NAME: message".
class FileFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
[[noreturn]] void ThrowFileFault(const std::string& shownName, const std::exception& e);
// The same for an operating-system error number, in the run time's words.
[[noreturn]] void ThrowFileFault(const std::string& shownName, int err);
// An input/output error, or with `allErrors` any error the program raises on purpose.
bool Concerns(const std::exception& e, bool allErrors);
// The path through which standard input's copy is read, empty before it is made. A reader's own
// message names its file by the path it was given; for standard input that path is named so.
const std::string& StandardInputPath();
bool NamesStandardInputCopy(const std::exception& e);
// The same error with every mention of standard input's copy told as "standard input".
[[noreturn]] void ThrowNamingStandardInput(const std::exception& e);

template <typename Work>
void ForInput(const std::string& name, Work&& work, bool allErrors) {
  try {
    work();
  } catch (const FileFault&) {
    throw;
  } catch (const std::exception& e) {
    if (Concerns(e, allErrors)) {
      if (name == "-" && NamesStandardInputCopy(e)) ThrowNamingStandardInput(e);
      ThrowFileFault(ShownName(name, false), e);
    }
    if (name == "-" && NamesStandardInputCopy(e)) ThrowNamingStandardInput(e);
    throw;
  }
}

template <typename Work>
void OutputFile::Write(Work&& work) {
  try {
    work();
  } catch (const FileFault&) {
    throw;
  } catch (const std::exception& e) {
    if (!Concerns(e, false)) throw;
    Rethrow(e);
  }
  Finish();
}

}  // namespace veltrana::cli
