/*
 * Opens a shared library on first use, trying each file name in order, and looks up its entry
 * points. symbol() goes through open(), so callers need no separate opening step.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(std::initializer_list<const char*> fileNames, Binding binding)
    : fileNames_(fileNames.begin(), fileNames.end()), binding_(binding) {}

bool SharedLibrary::open(std::string& error) {
  // A failure is remembered as well: later calls try nothing again and report the same openError_,
  // which holds the last name's reason.
  std::call_once(opened_, [this] {
    for (const std::string& file : fileNames_) {
      // Kept for the whole run: entry points handed out stay valid.
      handle_ = dlopen(file.c_str(), (binding_ == Binding::Now ? RTLD_NOW : RTLD_LAZY) | RTLD_LOCAL);
      if (handle_) return;
      const char* why = dlerror();
      openError_ = why ? why : "cannot open " + file;
    }
    if (fileNames_.empty()) openError_ = "no library named";
  });
  if (!handle_) error = openError_;
  return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name, std::string& error) {
  if (!open(error)) return nullptr;
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address) error = std::string("no ") + name + " in " + fileNames_.front();
  return address;
}
