# Every automoc target runs moc through cmake/moc_without_includes.sh (see
# there why). Called at the end of the top-level list, when all targets exist.
get_target_property(TORAVIN_REAL_MOC Qt6::moc LOCATION)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc_without_includes.sh.in ${CMAKE_BINARY_DIR}/moc_without_includes
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
               WORLD_READ WORLD_EXECUTE)

function(toravin_automoc_without_includes dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc_without_includes)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    toravin_automoc_without_includes(${subdir})
  endforeach()
endfunction()
toravin_automoc_without_includes(${PROJECT_SOURCE_DIR})
