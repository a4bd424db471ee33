# Every folder of the project is one target, made of all the sources below it.

# Declarations name only the members they set, hence -Wno-missing-field-initializers.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
add_compile_definitions(QT_NO_KEYWORDS)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD AND NOT WIN32)
    add_link_options(-fuse-ld=mold)
endif()

# The sources below `folder`, without those written for the other operating system.
function(sources_of result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.hpp)
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "_posix(_test)?\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "_windows(_test)?\\.cpp$")
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# add_room(<target> <folder> [libraries...]): the library of one folder.
function(add_room target folder)
    sources_of(sources ${folder})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()

# The kill tests make thousands of file calls, which the sanitizers and an emulated system make many times
# slower: there a test may take longer before it counts as hung.
if(CMAKE_CROSSCOMPILING_EMULATOR OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(TEST_TIMEOUT 900)
else()
    set(TEST_TIMEOUT 300)
endif()

# add_tests(<name> <folder> [libraries...]): the program <name>_tests, labelled <name> for CTest.
function(add_tests name folder)
    sources_of(sources ${folder})
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${ARGN})
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
        PROPERTIES LABELS ${name} TIMEOUT ${TEST_TIMEOUT})
endfunction()
