/*
 * Checks the built executable's resources as Explorer and other tools read them: the version
 * block, the icon group and its small images, and the manifest. The fixture maps the file as a
 * data image in SetUp, so no code of it runs, and frees it in TearDown. The resource helper hands
 * back views that point into that mapping, so they are only valid inside a single test. colours_of
 * decodes one icon image into its set of colours, which the small-icon test compares with the
 * drawing's palette.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "windows/win32.h"

// prozent.exe as Explorer, its Details tab and an inventory tool read it.
namespace windows {
namespace {

// The resource types by number: the header names them in the A form only.
constexpr WORD kIcon = 3;
// The group resource is the directory of icon sizes; each of its entries names an RT_ICON image,
// of type kIcon, by id.
constexpr WORD kGroupIcon = 14;
constexpr WORD kManifest = 24;

// Each byte of the narrow path becomes one wchar_t.
std::wstring exe_path() {
  const std::string_view path = PROZENT_EXE;
  return {path.begin(), path.end()};
}

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Loaded as a data file and image resource, the executable is not started and its imports are
    // not resolved, yet FindResourceW and LoadImageW can still read it.
    module_ = LoadLibraryExW(exe_path().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // A failed ASSERT in SetUp keeps the test body from running with a null module.
    ASSERT_NE(module_, nullptr) << "cannot open " << PROZENT_EXE;
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // A missing resource yields an empty view, so the callers' size checks and searches fail instead
  // of reading through null. The view dies with the module in TearDown.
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
  // A size of 0 means the file has no version resource.
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0U);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));

  void* value = nullptr;
  UINT length = 0;
  // The root query gives the fixed block: major in the high word of the MS half, minor in its low
  // word, patch in the high word of the LS half. The low word of the LS half is not checked.
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), PROZENT_VERSION_MAJOR);
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), PROZENT_VERSION_MINOR);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), PROZENT_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileType, DWORD{VFT_APP});

  // German for the lesson's own language, English for inventory tools and
  // a Windows in another language; the publisher and the rights in both.
  const struct {
    // Language then code page in hex: 0407 German, 0409 US English, 04B0 is 1200, UTF-16.
    const wchar_t* block;
    std::wstring_view description;
    std::wstring_view rights;
  } blocks[] = {
      {L"040704B0", L"Prozentrechnung ab Klasse 7",
       L" " PROZENT_PUBLISHER ". Alle Rechte vorbehalten."},
      {L"040904B0", L"Percentage drill from school year 7 (in German)",
       L" " PROZENT_PUBLISHER ". All rights reserved."},
  };
  for (const auto& block : blocks) {
    const struct {
      const wchar_t* name;
      std::wstring_view text;
    } table[] = {
        {L"ProductName", L"" PROZENT_WINDOWS_TITLE}, {L"FileDescription", block.description},
        {L"CompanyName", L"" PROZENT_PUBLISHER},     {L"FileVersion", L"" PROZENT_VERSION},
        {L"ProductVersion", L"" PROZENT_VERSION},    {L"OriginalFilename", L"prozent.exe"},
    };
    // Builds a path such as \StringFileInfo\040704B0\ProductName. "(missing)" makes an absent
    // value fail the comparison. The text is NUL-terminated inside info, so the view lives as long
    // as info.
    const auto text_of = [&info, &block](const wchar_t* name) -> std::wstring_view {
      const std::wstring key = std::wstring(L"\\StringFileInfo\\") + block.block + L"\\" + name;
      void* text = nullptr;
      UINT text_size = 0;
      if (!VerQueryValueW(info.data(), key.c_str(), &text, &text_size)) return L"(missing)";
      return static_cast<const wchar_t*>(text);
    };
    // Narrowed only for the failure message.
    const std::string block_name(block.block, block.block + 8);  // all ASCII
    for (const auto& c : table) {
      EXPECT_TRUE(text_of(c.name) == c.text)
          << block_name << ' ' << std::string(c.name, c.name + std::wcslen(c.name));
    }
    // The year is the Debian copyright file's.
    const std::wstring_view rights = text_of(L"LegalCopyright");
    // Only the text up to the century and the text after the year are fixed, so whatever digits
    // follow "20" pass.
    EXPECT_TRUE(rights.starts_with(L"Copyright (C) 20") && rights.ends_with(block.rights))
        << block_name;
  }
}

// The icon group lists each size once; 0 stands for 256.
TEST_F(ResourcesTest, TheIconComesInTheSizesWindowsShows) {
  // The group starts with a 6-byte header whose fifth byte is the low byte of the entry count,
  // followed by 14-byte entries.
  const std::string_view group = resource(kGroupIcon, 1);
  ASSERT_GE(group.size(), 6U);
  const auto count = static_cast<std::size_t>(static_cast<unsigned char>(group[4]));
  constexpr std::size_t kEntrySize = 14;
  // The sizes must match exactly: five entries need 6 + 5 * 14 = 76 bytes.
  ASSERT_EQ(group.size(), 6 + count * kEntrySize);
  std::set<int> sizes;
  for (std::size_t i = 0; i < count; ++i) {
    // An entry's first byte is its width.
    const int width = static_cast<unsigned char>(group[6 + i * kEntrySize]);
    sizes.insert(width == 0 ? 256 : width);
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));
  // What Explorer picks for a large icon.
  HANDLE icon = LoadImageW(module_, MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, LR_DEFAULTCOLOR);
  EXPECT_NE(icon, nullptr);
  // An icon loaded without LR_SHARED belongs to the caller and must be destroyed.
  if (icon != nullptr) DestroyIcon(static_cast<HICON>(icon));
}

// The colours of an icon image (a DIB of 1 to 8 bits with a palette, or of
// 32 bits), as 0xRRGGBB.
std::set<std::uint32_t> colours_of(std::string_view image) {
  BITMAPINFOHEADER header{};
  if (image.size() < sizeof header) return {};
  std::memcpy(&header, image.data(), sizeof header);
  const auto bits = static_cast<unsigned>(header.biBitCount);
  const auto width = static_cast<std::size_t>(header.biWidth);
  // An icon's DIB height counts the colour rows and the AND mask together.
  const auto height = static_cast<std::size_t>(header.biHeight / 2);  // colours, then the mask
  // biClrUsed when it is set, otherwise 2^bits for 8 bits or fewer: a 4-bit image has 16 entries
  // of 4 bytes. 32-bit images have none.
  const std::size_t palette_size = header.biClrUsed != 0 ? header.biClrUsed
                                   : bits <= 8           ? std::size_t{1} << bits
                                                         : 0;
  // Reads past the end give 0, so a truncated image adds black rather than reading outside the
  // view.
  const auto byte = [&image](std::size_t at) -> std::uint32_t {
    return at < image.size() ? static_cast<unsigned char>(image[at]) : 0;
  };
  const auto rgb = [&byte](std::size_t at) {
    // Palette entries and 32-bit pixels are stored as B, G, R, then one more byte; the fourth byte
    // is dropped.
    return byte(at + 2) << 16 | byte(at + 1) << 8 | byte(at);
  };
  const std::size_t pixels = header.biSize + palette_size * 4;
  // Rows are padded to 4 bytes: 24 px at 4 bits is 96 bits, (96 + 31) / 32 * 4 = 12 bytes.
  const std::size_t stride = (width * bits + 31) / 32 * 4;
  std::set<std::uint32_t> colours;
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t row = pixels + y * stride;
      if (bits == 32) {
        colours.insert(rgb(row + x * 4));
        continue;
      }
      const std::size_t bit = x * bits;
      // The leftmost pixel sits in the high bits. For 4 bits and x = 3: bit 12, byte 1, shift 8 -
      // 4 - 4 = 0, so the low nibble.
      const std::uint32_t index = byte(row + bit / 8) >> (8 - bits - bit % 8) & ((1U << bits) - 1);
      // The palette follows the header directly. Rows are stored bottom-up, which does not matter
      // for a set.
      colours.insert(rgb(header.biSize + index * 4));
    }
  }
  return colours;
}

// Drawn for 16 and 24 pixels rather than scaled down: nothing but the
// drawing's own blue, yellow and grey, no blend of them.
TEST_F(ResourcesTest, TheSmallIconsAreDrawnNotScaled) {
  const std::string_view group = resource(kGroupIcon, 1);
  ASSERT_GE(group.size(), 6U);
  const auto count = static_cast<std::size_t>(static_cast<unsigned char>(group[4]));
  constexpr std::size_t kEntrySize = 14;
  constexpr std::uint32_t kBlue = 0x0000AA;
  constexpr std::uint32_t kYellow = 0xFFFF55;
  constexpr std::uint32_t kGrey = 0xAAAAAA;
  std::set<int> checked;
  for (std::size_t i = 0; i < count; ++i) {
    const char* entry = group.data() + 6 + i * kEntrySize;
    const int width = static_cast<unsigned char>(entry[0]);
    if (width != 16 && width != 24) continue;
    WORD id = 0;
    // The last two bytes of a group entry are the id of its RT_ICON image.
    std::memcpy(&id, entry + 12, sizeof id);
    const std::set<std::uint32_t> colours = colours_of(resource(kIcon, id));
    // Both colours must be present, so a missing image, which decodes to an empty set, fails here.
    EXPECT_TRUE(colours.contains(kBlue) && colours.contains(kYellow)) << width;
    for (const std::uint32_t colour : colours) {
      EXPECT_TRUE(colour == kBlue || colour == kYellow || colour == kGrey)
          << width << " px: a blend, " << std::hex << colour;
    }
    checked.insert(width);
  }
  // Fails if the group has no 16 or no 24 px entry at all.
  EXPECT_EQ(checked, (std::set<int>{16, 24}));
}

TEST_F(ResourcesTest, TheManifestAsksForNoElevationAndTakesLongPaths) {
  // A missing manifest gives an empty view, so every search below fails.
  const std::string_view manifest = resource(kManifest, 1);
  for (const std::string_view needed :
       {std::string_view("level=\"asInvoker\""), std::string_view(">true</longPathAware>"),
        std::string_view("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")}) {
    EXPECT_NE(manifest.find(needed), std::string_view::npos) << needed;
  }
}

}  // namespace
}  // namespace windows
