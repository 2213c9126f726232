/*
 * Gives a test its own new directory and deletes it with all its contents at scope end; copying is
 * barred because two owners would delete the same path.
 */
#pragma once
// A temporary data directory for stores backed by a file.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/platform/PreferenceStore.h"

struct TempDataDir {
  std::string path;
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "progress-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDataDir() {
    std::error_code ec;
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  std::string file() const { return path + "/" + PreferenceStore::kFileName; }
};
