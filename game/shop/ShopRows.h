// Small operations on shop rows shared by the catalogue builders and the purchases.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class SampleButtonScript;
namespace engine {
class Object;
class Image;
class Text;
}  // namespace engine

namespace shop {

void setText(engine::Text* t, const std::string& s);
void setText(engine::Text* t, const std::string& s, int fontSize);
void tint(engine::Image* i, engine::Color c);
void setLabel(SampleButtonScript& row, const std::string& label);
void tintBuy(SampleButtonScript& row, engine::Color c);
void setPicture(SampleButtonScript& row, const engine::Sprite& s);
void showEquip(SampleButtonScript& row, bool shown);
/// Hides a picture (a coin beside something that is not a price).
void hide(engine::Image* i);
/// The locked item's hint: the level whose first win gives the item ("Free after\nlevel 4").
std::string unlockHint(const std::string& level);
/// The first picture on the object or below it.
engine::Image* firstImage(engine::Object* o);
/// The row's component, or null when the object has none.
SampleButtonScript* rowOf(engine::Object* o);
/// The stored value of a key built from a prefix and a number.
int stored(const std::string& prefix, int n);
int stored(const std::string& key);
void store(const std::string& key, int value);

}  // namespace shop
