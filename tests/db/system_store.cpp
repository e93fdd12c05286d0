#include "system_store.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

#include "test_databases.h"

namespace aerotrace::testing {
namespace {

#ifdef _WIN32
bool underWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
#endif

}  // namespace

bool systemStoreTrustsOnly(const std::string& caFile) {
#ifdef _WIN32
  return caFile == mariaDbServer().tlsCa;
#else
  return setenv("SSL_CERT_FILE", caFile.c_str(), 1) == 0;
#endif
}

bool caFilesAreChecked() {
#ifdef _WIN32
  return !underWine();
#else
  return true;
#endif
}

}  // namespace aerotrace::testing
