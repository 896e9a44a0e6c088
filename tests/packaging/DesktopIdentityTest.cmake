# SPDX-License-Identifier: GPL-2.0-or-later
# cmake -DIDENTITY=DesktopIdentity.cmake -P DesktopIdentityTest.cmake
# The desktop identity each web address gives; an empty one where no reverse-DNS name can be made.
cmake_minimum_required(VERSION 3.25)
include(${IDENTITY})
set(cases
  "https://veltrana.example|example.veltrana.veltrana"
  "https://veltrana.example/|example.veltrana.veltrana"
  "https://www.veltrana.example/download?x=1|example.veltrana.veltrana"
  "http://Plot-Tools.Example.ORG:8080/veltrana|org.example.plot_tools.veltrana"
  "https://user@veltrana.example|"
  "https://3d.example|"
  "veltrana.example|"
  "mailto:support@veltrana.example|"
  "|")
set(failed)
foreach(case IN LISTS cases)
  string(REGEX MATCH "^([^|]*)[|](.*)$" matched "${case}")
  set(web "${CMAKE_MATCH_1}")
  set(want "${CMAKE_MATCH_2}")
  veltrana_desktop_identity("${web}" got)
  if(NOT got STREQUAL want)
    list(APPEND failed "'${web}' gives '${got}', not '${want}'")
  endif()
  if(got AND NOT got MATCHES "${VELTRANA_DESKTOP_IDENTITY_FORM}")
    list(APPEND failed "'${got}' is not of the form")
  endif()
endforeach()
if(failed)
  string(REPLACE ";" "\n  " failed "${failed}")
  message(FATAL_ERROR "desktop identities:\n  ${failed}")
endif()
list(LENGTH cases count)
message(STATUS "${count} web addresses give their desktop identity")
