// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Shared by the Qt tests of the controls: the locale switch and the captured error messages.
#include <QLocale>
#include <QStringList>

#include "controls/ErrorReporter.h"

namespace veltrana::test {

// Makes "de" (decimal comma) or "en" (decimal point) the default locale until destroyed.
class LocaleScope {
 public:
  explicit LocaleScope(const QString& which) {
    QLocale::setDefault(which == "de" ? QLocale(QLocale::German, QLocale::Germany)
                                      : QLocale(QLocale::English, QLocale::UnitedStates));
  }
  ~LocaleScope() { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

// Collects what would have gone to the error box.
inline QStringList& CapturedErrors() {
  static QStringList errors;
  return errors;
}

inline void CaptureErrors() {
  SetErrorHandler([](const std::string& message) { CapturedErrors() << QString::fromStdString(message); });
  CapturedErrors().clear();
}

}  // namespace veltrana::test
