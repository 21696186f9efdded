#pragma once
// The screens' colours, one set for every screen's prefab, so the menus, the offers and the shop
// match.

#include "platform/render/Color.h"

namespace content::palette {

inline constexpr engine::Color kInk = engine::Color::FromBytes(38, 42, 58);
inline constexpr engine::Color kCard = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color kGreen = engine::Color::FromBytes(60, 196, 98);
inline constexpr engine::Color kOrange = engine::Color::FromBytes(255, 146, 38);
inline constexpr engine::Color kBlue = engine::Color::FromBytes(66, 133, 244);
inline constexpr engine::Color kPurple = engine::Color::FromBytes(150, 88, 232);
inline constexpr engine::Color kGold = engine::Color::FromBytes(255, 200, 40);
inline constexpr engine::Color kTrack = engine::Color::FromBytes(225, 229, 238);

}  // namespace content::palette
