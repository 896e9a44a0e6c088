// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/LocaleSeparator.h"

#include <QList>
#include <QLocale>

namespace veltrana {

// Takes the first code point of the locale's decimal point, or '.' when it is empty.
char32_t LocaleSeparator() {
  const QList<uint> ucs4 = QLocale().decimalPoint().toUcs4();
  return ucs4.isEmpty() ? U'.' : char32_t(ucs4.front());
}

}  // namespace veltrana
