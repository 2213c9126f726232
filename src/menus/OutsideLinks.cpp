/*
 * Builds the store page address by filling a copy of the template.
 */
#include "menus/OutsideLinks.h"

std::string OutsideLinks::StorePageUrl(const std::string& packageIdentifier) {
  static const std::string kPlaceholder = "{package}";
  std::string url = StorePageTemplate;
  // Searching resumes after the inserted text, so an identifier containing the placeholder is not
  // expanded again.
  for (size_t at = url.find(kPlaceholder); at != std::string::npos; at = url.find(kPlaceholder, at))
    url.replace(at, kPlaceholder.size(), packageIdentifier), at += packageIdentifier.size();
  return url;
}
