# Runs when installing: writes orvaml.pc for the prefix actually installed to (so that
# `cmake --install --prefix` is honoured) with the real library and include folders. A staged
# install (DESTDIR) is used through PKG_CONFIG_SYSROOT_DIR, as for any system package.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${ORVAML_${dir}}")
    set(ORVAML_PC_${dir} "${ORVAML_${dir}}")
  else()
    set(ORVAML_PC_${dir} "\${prefix}/${ORVAML_${dir}}")
  endif()
endforeach()
set(ORVAML_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
configure_file("${ORVAML_PC_IN}" "${ORVAML_PC_OUT}" @ONLY)
if(IS_ABSOLUTE "${ORVAML_LIBDIR}")
  set(pcdir "${ORVAML_LIBDIR}/pkgconfig")
else()
  set(pcdir "${CMAKE_INSTALL_PREFIX}/${ORVAML_LIBDIR}/pkgconfig")
endif()
file(INSTALL DESTINATION "${pcdir}" TYPE FILE FILES "${ORVAML_PC_OUT}")
