#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "windows/win32.h"

// prozent.exe as Explorer, its Details tab and an inventory tool read it.
namespace windows {
namespace {

// The resource types by number: the header names them in the A form only.
constexpr WORD kGroupIcon = 14;
constexpr WORD kManifest = 24;

std::wstring exe_path() {
  const std::string_view path = PROZENT_EXE;
  return {path.begin(), path.end()};
}

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(exe_path().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot open " << PROZENT_EXE;
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  std::string_view resource(WORD type, WORD id) const {
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
    if (found == nullptr) return {};
    const void* data = LockResource(LoadResource(module_, found));
    return {static_cast<const char*>(data), SizeofResource(module_, found)};
  }

  HMODULE module_ = nullptr;
};

TEST_F(ResourcesTest, TheVersionInformationNamesTheProgramAndItsVersion) {
  const std::wstring exe = exe_path();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0U);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));

  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), PROZENT_VERSION_MAJOR);
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), PROZENT_VERSION_MINOR);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), PROZENT_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileType, DWORD{VFT_APP});

  const struct {
    const wchar_t* name;
    std::wstring_view text;
  } table[] = {
      {L"ProductName", L"" PROZENT_WINDOWS_TITLE},
      {L"FileDescription", L"Prozentrechnung ab Klasse 7"},
      {L"FileVersion", L"" PROZENT_VERSION},
      {L"ProductVersion", L"" PROZENT_VERSION},
      {L"OriginalFilename", L"prozent.exe"},
  };
  for (const auto& c : table) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040704B0\\") + c.name;
    ASSERT_TRUE(VerQueryValueW(info.data(), key.c_str(), &value, &length)) << c.name;
    EXPECT_TRUE(std::wstring_view(static_cast<const wchar_t*>(value)) == c.text) << c.name;
  }
  ASSERT_TRUE(
      VerQueryValueW(info.data(), L"\\StringFileInfo\\040704B0\\LegalCopyright", &value, &length));
  EXPECT_TRUE(std::wstring_view(static_cast<const wchar_t*>(value)).starts_with(L"Copyright"));
}

// The icon group lists each size once; 0 stands for 256.
TEST_F(ResourcesTest, TheIconComesInTheSizesWindowsShows) {
  const std::string_view group = resource(kGroupIcon, 1);
  ASSERT_GE(group.size(), 6U);
  const auto count = static_cast<std::size_t>(static_cast<unsigned char>(group[4]));
  constexpr std::size_t kEntrySize = 14;
  ASSERT_EQ(group.size(), 6 + count * kEntrySize);
  std::set<int> sizes;
  for (std::size_t i = 0; i < count; ++i) {
    const int width = static_cast<unsigned char>(group[6 + i * kEntrySize]);
    sizes.insert(width == 0 ? 256 : width);
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));
  // What Explorer picks for a large icon.
  HANDLE icon = LoadImageW(module_, MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, LR_DEFAULTCOLOR);
  EXPECT_NE(icon, nullptr);
  if (icon != nullptr) DestroyIcon(static_cast<HICON>(icon));
}

TEST_F(ResourcesTest, TheManifestAsksForNoElevationAndTakesLongPaths) {
  const std::string_view manifest = resource(kManifest, 1);
  for (const std::string_view needed :
       {std::string_view("level=\"asInvoker\""), std::string_view(">true</longPathAware>"),
        std::string_view("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")}) {
    EXPECT_NE(manifest.find(needed), std::string_view::npos) << needed;
  }
}

}  // namespace
}  // namespace windows
