# The Debian package (make package): both programs and everything they install, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pulsewright)
set(CPACK_PACKAGE_VENDOR ${PW_AUTHOR})
set(CPACK_PACKAGE_CONTACT ${PW_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timecode maker for post-production: LTC audio and VITC movies")
# The summary is the synopsis line; CPack indents this long text as Debian wants it.
# Lines under 80 characters, as lintian wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${PROJECT_NAME} renders, for a list of clips (start, duration, frame
rate, user bits), SMPTE linear timecode as Broadcast WAVE files and
VITC-style QuickTime movies made through FFmpeg. The window pulsewright
and the command-line renderer pulsewright-render make the same files.")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debug information stays in the build tree; the package gets stripped programs.
set(CPACK_STRIP_FILES ON)

# Depends: what dpkg-shlibdeps finds the programs linked against (libltc11 among them, for
# verification), plus MediaInfo, which is
# opened at run time and so invisible to it, and Liberation Sans, the theme's font and the
# stand-in for Arial in burnt-in text. FFmpeg is needed only for the movies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libmediainfo0v5, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ffmpeg)

include(CPack)
