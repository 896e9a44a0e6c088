#pragma once
// Where the About box's links lead. Our own settings (organisation and application "Veltrana",
// keys "About/MailAddress" and "About/WebPage"), read only, with built-in defaults.
#include <QUrl>

namespace veltrana {

// A mailto: link; an address given without the scheme gets it.
QUrl AboutMailUrl();
QUrl AboutWebUrl();

}  // namespace veltrana
