#include "escape/shipped_palettes.h"

namespace escape {
namespace {

constexpr Rgb rgb(unsigned hex) {
  return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
          static_cast<std::uint8_t>(hex)};
}

// clang-format off
constexpr std::array<ShippedPalette, 8> kShipped = {{
    // the Linux console's VGA colours (drivers/tty/vt/vt.c, default_red/grn/blu)
    {"Linux console", {rgb(0x000000), rgb(0xAA0000), rgb(0x00AA00), rgb(0xAA5500),
                       rgb(0x0000AA), rgb(0xAA00AA), rgb(0x00AAAA), rgb(0xAAAAAA),
                       rgb(0x555555), rgb(0xFF5555), rgb(0x55FF55), rgb(0xFFFF55),
                       rgb(0x5555FF), rgb(0xFF55FF), rgb(0x55FFFF), rgb(0xFFFFFF)}},
    // xterm (XTerm-col.ad: red3, green3, yellow3, blue2, ..., gray90, gray50,
    // #5c5cff), and st, whose config.def.h names the same colours
    {"xterm, st", {rgb(0x000000), rgb(0xCD0000), rgb(0x00CD00), rgb(0xCDCD00),
               rgb(0x0000EE), rgb(0xCD00CD), rgb(0x00CDCD), rgb(0xE5E5E5),
               rgb(0x7F7F7F), rgb(0xFF0000), rgb(0x00FF00), rgb(0xFFFF00),
               rgb(0x5C5CFF), rgb(0xFF00FF), rgb(0x00FFFF), rgb(0xFFFFFF)}},
    // rxvt-unicode (src/init.C, def_colorName: red3 ... AntiqueWhite, Grey25)
    {"urxvt", {rgb(0x000000), rgb(0xCD0000), rgb(0x00CD00), rgb(0xCDCD00),
               rgb(0x0000CD), rgb(0xCD00CD), rgb(0x00CDCD), rgb(0xFAEBD7),
               rgb(0x404040), rgb(0xFF0000), rgb(0x00FF00), rgb(0xFFFF00),
               rgb(0x0000FF), rgb(0xFF00FF), rgb(0x00FFFF), rgb(0xFFFFFF)}},
    // VTE terminals with the Tango scheme (GNOME Terminal's default palette:
    // src/org.gnome.Terminal.gschema.xml, key "palette")
    {"VTE Tango", {rgb(0x2E3436), rgb(0xCC0000), rgb(0x4E9A06), rgb(0xC4A000),
                   rgb(0x3465A4), rgb(0x75507B), rgb(0x06989A), rgb(0xD3D7CF),
                   rgb(0x555753), rgb(0xEF2929), rgb(0x8AE234), rgb(0xFCE94F),
                   rgb(0x729FCF), rgb(0xAD7FA8), rgb(0x34E2E2), rgb(0xEEEEEC)}},
    // Konsole's Breeze scheme (konsole data/color-schemes/Breeze.colorscheme)
    {"Konsole Breeze", {rgb(0x31363B), rgb(0xED1515), rgb(0x11D116), rgb(0xF67400),
                        rgb(0x1D99F3), rgb(0x9B59B6), rgb(0x1ABC9C), rgb(0xEFF0F1),
                        rgb(0x7F8C8D), rgb(0xC0392B), rgb(0x1CDC9A), rgb(0xFDBC4B),
                        rgb(0x3DAEE9), rgb(0x8E44AD), rgb(0x16A085), rgb(0xFCFCFC)}},
    // Alacritty's defaults (alacritty/src/config/color.rs: NormalColors, BrightColors)
    {"Alacritty", {rgb(0x1D1F21), rgb(0xCC6666), rgb(0xB5BD68), rgb(0xF0C674),
                   rgb(0x81A2BE), rgb(0xB294BB), rgb(0x8ABEB7), rgb(0xC5C8C6),
                   rgb(0x666666), rgb(0xD54E53), rgb(0xB9CA4A), rgb(0xE7C547),
                   rgb(0x7AA6DA), rgb(0xC397D8), rgb(0x70C0B1), rgb(0xEAEAEA)}},
    // kitty's defaults (kitty/options/definition.py: color0 to color15)
    {"kitty", {rgb(0x000000), rgb(0xCC0403), rgb(0x19CB00), rgb(0xCECB00),
               rgb(0x0D73CC), rgb(0xCB1ED1), rgb(0x0DCDCD), rgb(0xDDDDDD),
               rgb(0x767676), rgb(0xF2201F), rgb(0x23FD00), rgb(0xFFFD00),
               rgb(0x1A8FFF), rgb(0xFD28FF), rgb(0x14FFFF), rgb(0xFFFFFF)}},
    // Windows Terminal's Campbell scheme (src/cascadia/TerminalSettingsModel/
    // defaults.json)
    {"Windows Terminal", {rgb(0x0C0C0C), rgb(0xC50F1F), rgb(0x13A10E), rgb(0xC19C00),
                          rgb(0x0037DA), rgb(0x881798), rgb(0x3A96DD), rgb(0xCCCCCC),
                          rgb(0x767676), rgb(0xE74856), rgb(0x16C60C), rgb(0xF9F1A5),
                          rgb(0x3B78FF), rgb(0xB4009E), rgb(0x61D6D6), rgb(0xF2F2F2)}},
}};
// clang-format on

}  // namespace

std::span<const ShippedPalette> shipped_palettes() {
  return kShipped;
}

}  // namespace escape
