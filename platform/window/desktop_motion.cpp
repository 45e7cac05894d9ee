// The desktop's animation setting, read at run time without linking to it.
#include "platform/window/desktop_motion.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace screen {

#ifdef _WIN32

// Reduced needs both a query that succeeds and a FALSE written to animate; a failed call
// short-circuits the test and gives Full.
DesktopMotion desktop_motion() {
  BOOL animate = TRUE;
  if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0) &&
      !animate)
    return DesktopMotion::Reduced;
  return DesktopMotion::Full;
}

#else

namespace {

constexpr const char* kSchema = "org.gnome.desktop.interface";
constexpr const char* kKey = "enable-animations";

// GIO's C functions, by their signatures; the types are opaque here.
using SourceGetDefault = void* (*)();
using SourceLookup = void* (*)(void*, const char*, int);
using SchemaHasKey = int (*)(void*, const char*);
using SchemaUnref = void (*)(void*);
using SettingsNewFull = void* (*)(void*, void*, const char*);
using SettingsGetBoolean = int (*)(void*, const char*);
using ObjectUnref = void (*)(void*);

// Gives null when the library lacks the name, so check each result before calling it. The cast
// verifies nothing: Function must match the C signature exactly.
template <typename Function>
Function symbol(void* library, const char* name) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

// Walks from the default schema source to the schema, its key, a settings object and the boolean.
// A missing step leaves the initial Full in place.
DesktopMotion desktop_motion() {
  void* gio = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (gio == nullptr) return DesktopMotion::Full;
  DesktopMotion motion = DesktopMotion::Full;
  const auto get_default =
      symbol<SourceGetDefault>(gio, "g_settings_schema_source_get_default");
  const auto lookup =
      symbol<SourceLookup>(gio, "g_settings_schema_source_lookup");
  const auto has_key = symbol<SchemaHasKey>(gio, "g_settings_schema_has_key");
  const auto schema_unref = symbol<SchemaUnref>(gio, "g_settings_schema_unref");
  const auto settings_new = symbol<SettingsNewFull>(gio, "g_settings_new_full");
  const auto get_boolean =
      symbol<SettingsGetBoolean>(gio, "g_settings_get_boolean");
  const auto object_unref = symbol<ObjectUnref>(gio, "g_object_unref");
  // The source is borrowed and not released here, while lookup hands back a reference that is. The
  // 1 makes lookup search parent sources too.
  void* source = get_default != nullptr ? get_default() : nullptr;
  // A missing schema or key would abort inside GIO: look before asking.
  void* schema = source != nullptr && lookup != nullptr
                     ? lookup(source, kSchema, 1)
                     : nullptr;
  // object_unref is required before anything is created, so a settings object can always be
  // released. has_key is called last, once the pointers are known to be set.
  if (schema != nullptr && has_key != nullptr && settings_new != nullptr &&
      get_boolean != nullptr && object_unref != nullptr &&
      has_key(schema, kKey) != 0) {
    // The nulls select the default backend and the schema's own path.
    void* settings = settings_new(schema, nullptr, nullptr);
    if (settings != nullptr) {
      if (get_boolean(settings, kKey) == 0) motion = DesktopMotion::Reduced;
      object_unref(settings);
    }
  }
  // Outside the block above, so the schema is released even when the key is absent.
  if (schema != nullptr && schema_unref != nullptr) schema_unref(schema);
  // GIO stays loaded: its types cannot be unregistered.
  return motion;
}

#endif

}  // namespace screen
