# SPDX-License-Identifier: GPL-2.0-or-later
# veltrana_desktop_identity(WEB OUT): the name the desktop entry, the metainfo and the icon share,
# made from the About box's web address: its host read backwards (a leading "www." dropped, "-"
# made "_"), then the program's name, all lowercase; https://veltrana.example gives
# example.veltrana.veltrana. OUT is empty when the address has no host that makes such a name.
set(VELTRANA_DESKTOP_IDENTITY_FORM "^[a-z][a-z0-9_]*(\\.[a-z][a-z0-9_]*)+$")
function(veltrana_desktop_identity web out)
  set(${out} "" PARENT_SCOPE)
  if(NOT web MATCHES "^[A-Za-z][A-Za-z0-9+.-]*://([^/:?#@]+)([/:?#].*)?$")
    return()
  endif()
  string(TOLOWER "${CMAKE_MATCH_1}" host)
  string(REGEX REPLACE "^www\\." "" host "${host}")
  string(REPLACE "-" "_" host "${host}")
  string(REPLACE "." ";" parts "${host}")
  list(REVERSE parts)
  list(JOIN parts "." id)
  set(id "${id}.veltrana")
  if(id MATCHES "${VELTRANA_DESKTOP_IDENTITY_FORM}")
    set(${out} "${id}" PARENT_SCOPE)
  endif()
endfunction()
