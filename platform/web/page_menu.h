#pragma once

// The page's half of the popup menus, the clipboard and the downloads, in page_menu.js.

#include <cstdint>

extern "C" {
// The element `control` opens its menu: right click, long press, Shift+F10 and the menu key.
void quildra_menu_watch(int control);
// Opens the menu `id` over the window `form` at (x, y) of its view, for the element `opener`,
// which the focus goes back to; `items` holds a line per item: caption, shortcut and "1" when
// enabled ("0" otherwise), separated by tabs.
void quildra_menu_popup(const char* id, int form, int opener, int x, int y, const char* items);

void quildra_clipboard_put_image(const std::uint8_t* rgba, int width, int height);
void quildra_clipboard_put_text(const char* text);

// A download being written: its bytes are kept by the page until Commit hands them to the
// browser under `name`; Drop forgets them.
int quildra_download_begin(const char* name, const char* type);
void quildra_download_write(int download, const char* bytes, int size);
void quildra_download_commit(int download);
void quildra_download_drop(int download);
}
