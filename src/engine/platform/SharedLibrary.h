#pragma once
// A system library opened on first use instead of at program start. Linking SDL, the mixer,
// the font library and the HTTP client directly would load them, and the hundred-odd
// libraries they pull in, into every run, headless ones included, where resolving their
// symbols costs more than the run itself. The headers are still the libraries' own, so
// every entry point keeps its declared type:
//
//   static SharedLibrary lib({"libfoo.so.1", "libfoo.so"});
//   decltype(&foo_open) open = nullptr;
//   if (!lib.bind(open, "foo_open", error)) ...
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

class SharedLibrary {
 public:
  // How the library's own calls into the libraries behind it are bound: all when it
  // opens (a missing one fails at once), or each on its first call, as the loader does
  // for the libraries a program is linked with.
  enum class Binding { Now, Lazy };
  // File names tried in order (the versioned name first, the development link last).
  SharedLibrary(std::initializer_list<const char*> fileNames, Binding binding = Binding::Now);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Opens the library once (from any thread); false with the loader's reason otherwise.
  bool open(std::string& error);
  // The address of an entry point, null (and the reason in error) when missing.
  void* symbol(const char* name, std::string& error);

  template <class Fn>
  bool bind(Fn& fn, const char* name, std::string& error) {
    fn = reinterpret_cast<Fn>(symbol(name, error));
    return fn != nullptr;
  }

 private:
  std::vector<std::string> fileNames_;
  Binding binding_;
  std::once_flag opened_;
  void* handle_ = nullptr;
  std::string openError_;
};
