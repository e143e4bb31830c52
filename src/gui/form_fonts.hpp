#pragma once

// The face that stands in for the forms' fonts where they are not installed.

namespace quimbo::gui {

// The face that stands in for the forms' MS Sans Serif and Arial where they are not installed.
inline constexpr const char* kSubstituteFace = "Liberation Sans";

// The forms are laid out, to the pixel, for MS Sans Serif and Arial. Where a face is missing
// (on Linux both are), Liberation Sans takes its place: it has Arial's metrics, and its widths
// at the forms' sizes stay close to MS Sans Serif's, so that the texts fit the same boxes. The
// substitution never applies where the face itself is installed.
void substituteMissingFormFonts();

}  // namespace quimbo::gui
