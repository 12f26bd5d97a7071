# The shipped databases: the build executes the schema and catalogue SQL texts of data/db/ into
# fresh SQLite files in <build>/data/db/, and the install puts them into share/corvana/db.
add_executable(corvana-makedb ${CMAKE_SOURCE_DIR}/tools/makedb/corvana_makedb.cpp)
target_link_libraries(corvana-makedb PRIVATE Qt6::Core Qt6::Sql)

set(CORVANA_SHIPPED_DB_BUILD_DIR "${CMAKE_BINARY_DIR}/data/db")
set(shipped_db_files)
foreach(pair "lsp_db.db:speaker" "bauteil_db.db:parts")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 db_name)
  list(GET pair 1 table)
  set(scripts ${CMAKE_SOURCE_DIR}/data/db/${table}_schema.sql ${CMAKE_SOURCE_DIR}/data/db/${table}_catalogue.sql)
  add_custom_command(
    OUTPUT ${CORVANA_SHIPPED_DB_BUILD_DIR}/${db_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVANA_SHIPPED_DB_BUILD_DIR}
    COMMAND corvana-makedb ${CORVANA_SHIPPED_DB_BUILD_DIR}/${db_name} ${scripts}
    DEPENDS corvana-makedb ${scripts}
    COMMENT "Building the shipped database ${db_name}"
    VERBATIM)
  list(APPEND shipped_db_files ${CORVANA_SHIPPED_DB_BUILD_DIR}/${db_name})
endforeach()
add_custom_target(corvana_shipped_db ALL DEPENDS ${shipped_db_files})
# Everything built on the core library (programs and tests) finds the databases ready.
add_dependencies(corvana_core corvana_shipped_db)
install(FILES ${shipped_db_files} DESTINATION share/corvana/db)
