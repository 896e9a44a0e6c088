// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the About box's links lead: the contact address and the web page, both settings of the
// build (VELTRANA_ABOUT_MAIL and VELTRANA_ABOUT_WEB); nothing is read at run time.
#include <QUrl>

namespace veltrana {

// A mailto: link; an address given without the scheme gets it.
QUrl AboutMailUrl();
QUrl AboutWebUrl();

}  // namespace veltrana
