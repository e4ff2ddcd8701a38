#pragma once

// The page's half of the window layer, in page_window.js. Handles stand for the page's objects
// (a window, a control's element); 0 for none.

#include <cstdint>
#include <string>

extern "C" {
int quildra_window_create_form();
void quildra_window_destroy_form(int form);
int quildra_window_form_client_id(int form, char* buffer, int size);
void quildra_window_set_caption(int form, const char* text);
void quildra_window_set_form_size(int form, int width, int height);
void quildra_window_set_form_colour(int form, std::uint32_t colour);
void quildra_window_set_icon(int form, const std::uint8_t* pixels, int width, int height);
void quildra_window_show_form(int form, int visible);
void quildra_window_set_extent(int form, int width, int height);
void quildra_window_scroll_to(int form, int left, int top);
double quildra_window_view(int form, std::int32_t* view);

int quildra_window_create_control(int kind, const char* id);
void quildra_window_destroy_control(int control);
void quildra_window_insert_control(int form, int control, int before);
void quildra_window_set_tab_order(int form, const std::int32_t* controls, int count);
void quildra_window_set_bounds(int control, int left, int top, int width, int height);
void quildra_window_set_appearance(int control, const char* font, std::uint32_t colour,
                                   std::uint32_t background, int lineHeight);
void quildra_window_set_text(int control, const char* text);
void quildra_window_show_field(int control, const char* text, const char* font, int whole);
int quildra_window_horizontal_insets(int control);
void quildra_window_set_accessible_name(int control, const char* name);
void quildra_window_set_description(int control, const char* text, int announce);
void quildra_window_show_hint(int control, const char* text, const char* font, std::int32_t* extent);
void quildra_window_place_hint(int control, int x, int y);
void quildra_window_focus(int control, int selectAll);
void quildra_window_place_canvas(int box, int x, int y, int deviceWidth, int deviceHeight, double ratio);
void quildra_window_put_pixels(int box, const std::uint32_t* pixels, int width, int height, int x, int y,
                               int w, int h);
void quildra_window_draw_text_cell(const char* font, const char* text, std::uint32_t colour,
                                   std::uint32_t background, int ascent, double ratio, std::uint32_t* pixels,
                                   int width, int height);

void quildra_window_measure(const char* font, const char* text, std::int32_t* extent);
int quildra_window_lower_case(const char* text, char* buffer, int size);
int quildra_window_page_path(char* buffer, int size);
int quildra_window_decimal_separator(char* buffer, int size);
void quildra_window_set_document_title(const char* text);
void quildra_window_program_ended();
}

namespace platform::web {

// A text the page gives through a function that writes it into a buffer of a given size and
// returns its length.
template <class Give>
std::string TextFromPage(Give give) {
  std::string text(static_cast<std::size_t>(give(nullptr, 0)), '\0');
  give(text.data(), static_cast<int>(text.size()) + 1);
  return text;
}

}  // namespace platform::web
