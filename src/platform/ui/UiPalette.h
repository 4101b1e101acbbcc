#pragma once

#include "platform/math/Color.h"
#include "platform/ui/UiShape.h"

namespace tidora {

// The game's colours and type sizes (at the 1080 × 1920 reference), so that every screen draws
// from the same set: a clean kitchen in morning light, rounded and friendly.
namespace ui_palette {

inline constexpr Color BACKGROUND_TOP = Color::FromBytes(0xFD, 0xF6, 0xEC);
inline constexpr Color BACKGROUND_BOTTOM = Color::FromBytes(0xF3, 0xE3, 0xD3);
inline constexpr Color FRIDGE_BODY = Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color FRIDGE_INTERIOR = Color::FromBytes(0xDD, 0xF3, 0xEE);
inline constexpr Color PRIMARY = Color::FromBytes(0xFF, 0x7A, 0x59);
inline constexpr Color PRIMARY_PRESSED = Color::FromBytes(0xE8, 0x63, 0x3F);
inline constexpr Color SECONDARY = Color::FromBytes(0x5A, 0xB6, 0xE8);
inline constexpr Color POSITIVE = Color::FromBytes(0x4C, 0xD9, 0x64);
inline constexpr Color NEGATIVE = Color::FromBytes(0xFF, 0x5A, 0x5F);
inline constexpr Color COIN = Color::FromBytes(0xFF, 0xC9, 0x3C);
inline constexpr Color COIN_RIM = Color::FromBytes(0xE0, 0xA1, 0x00);
inline constexpr Color PANEL = Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color PANEL_SHADOW = Color::FromBytes(0x00, 0x00, 0x00, 0x2A);
inline constexpr Color TEXT_DARK = Color::FromBytes(0x3A, 0x3A, 0x4A);
inline constexpr Color TEXT_ON_COLOUR = Color::FromBytes(0xFF, 0xFF, 0xFF);
// Disabled controls: the panel colour's grey, readable but clearly off.
inline constexpr Color DISABLED = Color::FromBytes(0xC8, 0xC8, 0xD0);

inline constexpr float TITLE_SIZE = 96;
inline constexpr float BUTTON_SIZE = 64;
inline constexpr float BODY_SIZE = 48;
inline constexpr float CAPTION_SIZE = 36;

inline constexpr float PANEL_RADIUS = 28;
inline constexpr float PANEL_SHADOW_OFFSET = 12;
inline constexpr float SCREEN_MARGIN = 64;
inline constexpr float GRID = 24;
inline constexpr float MIN_TOUCH_TARGET = 140;

// A white panel with its rounded corners and soft shadow.
inline void StylePanel(UiShape& shape) {
    shape.SetShapeKind(UiShape::Kind::RoundedRect);
    shape.SetColor(PANEL);
    shape.SetRadius(PANEL_RADIUS);
    shape.SetShadow(PANEL_SHADOW, {0, -PANEL_SHADOW_OFFSET}, 2 * PANEL_SHADOW_OFFSET);
}

// A fully rounded pill in a button colour.
inline void StylePill(UiShape& shape, Color color = PRIMARY) {
    shape.SetShapeKind(UiShape::Kind::RoundedRect);
    shape.SetColor(color);
    shape.SetRadius(UiShape::PILL);
    shape.SetShadow(PANEL_SHADOW, {0, -PANEL_SHADOW_OFFSET / 2}, PANEL_SHADOW_OFFSET);
}

}  // namespace ui_palette

}  // namespace tidora
