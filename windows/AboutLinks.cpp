// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/AboutLinks.h"

#include <QString>

namespace veltrana {

QUrl AboutMailUrl() {
  QString address = QStringLiteral(VELTRANA_ABOUT_MAIL).trimmed();
  // Works on the trimmed text: a leading blank would hide an existing scheme and get a second one
  // prepended.
  if (!address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) address.prepend(QStringLiteral("mailto:"));
  return QUrl(address);
}

// fromUserInput supplies a missing scheme.
QUrl AboutWebUrl() { return QUrl::fromUserInput(QStringLiteral(VELTRANA_ABOUT_WEB).trimmed()); }

}  // namespace veltrana
