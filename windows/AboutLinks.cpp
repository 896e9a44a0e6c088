#include "windows/AboutLinks.h"

#include <QSettings>

namespace veltrana {

namespace {
QString Setting(const char* key, const char* fallback) {
  const QSettings settings(QStringLiteral("Veltrana"), QStringLiteral("Veltrana"));
  return settings.value(QLatin1String(key), QLatin1String(fallback)).toString().trimmed();
}
}  // namespace

QUrl AboutMailUrl() {
  QString address = Setting("About/MailAddress", "mailto:support@veltrana.example");
  if (!address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) address.prepend(QStringLiteral("mailto:"));
  return QUrl(address);
}

QUrl AboutWebUrl() { return QUrl::fromUserInput(Setting("About/WebPage", "https://veltrana.example")); }

}  // namespace veltrana
