#pragma once

// The forms' fonts, and the face that stands in for them where they are not installed.

#include <QFont>

namespace quimbo::gui {

// The face that stands in for the forms' MS Sans Serif and Arial where they are not installed.
inline constexpr const char* kSubstituteFace = "Liberation Sans";

// The forms are laid out, to the pixel, for MS Sans Serif and Arial. Where a face is missing
// (on Linux both are), Liberation Sans takes its place: it has Arial's metrics, and its widths
// at the forms' sizes stay close to MS Sans Serif's, so that the texts fit the same boxes. The
// substitution never applies where the face itself is installed.
void substituteMissingFormFonts();

// `face` (MS Sans Serif or Arial) at `pointSize` (the application's size when -1), asking for
// the face that will be drawn: the face where it is installed, else Liberation Sans where that
// is. A face the font database lacks would make Qt search it and ask the system for fallbacks
// before it tried the substitute, for every font of the window, at its first paint.
QFont formFont(const char* face, int pointSize = -1);

}  // namespace quimbo::gui
