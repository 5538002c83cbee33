// The libzip calls bundles make, bound when the first bundle is opened or packed
// (engine/platform/shared_library.h): libzip and the cryptography library it brings were a
// third of what loading libraries costs a process.
#pragma once
#include <zip.h>

namespace engine {

// Each call, named once: a member `name` for zip_name.
// clang-format off
#define DD_ZIP_CALLS(X) \
    X(error_init) \
    X(error_init_with_code) \
    X(error_fini) \
    X(error_strerror) \
    X(source_buffer_create) \
    X(source_file) \
    X(source_free) \
    X(open) \
    X(open_from_source) \
    X(get_num_entries) \
    X(get_name) \
    X(discard) \
    X(close) \
    X(name_locate) \
    X(stat_init) \
    X(stat_index) \
    X(fopen_index) \
    X(fread) \
    X(fclose) \
    X(strerror) \
    X(file_strerror) \
    X(file_add) \
    X(file_set_mtime)
// clang-format on

struct ZipLibrary {
#define DD_ZIP_MEMBER(name) decltype(&::zip_##name) name;
    DD_ZIP_CALLS(DD_ZIP_MEMBER)
#undef DD_ZIP_MEMBER
};

// libzip, loaded by the first call (once, from any thread); null when it cannot be loaded (the
// reason is logged once).
const ZipLibrary* zipLibrary();

}  // namespace engine
