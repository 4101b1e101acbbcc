#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace tidora {

// The shipped content a generated level is put together from: the glasses, the item shapes, the
// decoration and the groceries that colour them, with the catalogue keys the level files name.
// Lengths are whole tenths of a millimetre so that every figure a level file holds is exact.

enum class GlassKind { Cup, Small, Wide };
enum class ShapeKind { Cube, Bar, L, T, Tall };
enum class Grocery { Yogurt, Juice, Berries, Greens, Cheese, Milk };

inline constexpr int GLASS_KINDS = 3;
inline constexpr int SHAPE_KINDS = 5;
inline constexpr int GROCERIES = 6;

struct GlassPart {
    GlassKind kind;
    std::string_view name;         // the catalogue's address name ("Cup.Small")
    std::string_view templateKey;  // its catalogue key
    Vector3Int gridSize;
    // The cup-local position of the grid's node, whose cells are 0.1 apart from it.
    Vector3Int gridOrigin;
    // Half the outer width of the glass, walls included: the row spaces cups by it.
    int halfWidth;
    // How far in front of the cup its items' pile starts (negative z).
    int pileZ;
};

struct ShapePart {
    ShapeKind kind;
    std::string_view name;  // in item names: "GreensT1"
    std::string_view templateKey;
    // The cube offsets of the template's discrete transform, in the order of its boxes.
    std::vector<Vector3Int> offsets;
    // The grocery whose colour the template's boxes carry already.
    Grocery plainGrocery;
};

struct IconShape {
    bool rounded;  // a rounded box (size x by z) rather than a disc
    int radius;
    int sizeX;
    int sizeZ;
};

struct GroceryPart {
    Grocery grocery;
    std::string_view name;
    std::string_view boxMaterial;
    IconShape icon;
    std::string_view iconMaterial;
};

struct DecorationPart {
    std::string_view templateKey;
    std::vector<Vector3Int> offsets;
    Grocery grocery;
};

const GlassPart& PartOf(GlassKind kind);
const ShapePart& PartOf(ShapeKind kind);
const GroceryPart& PartOf(Grocery grocery);
const DecorationPart& Decoration();

// The templates every level places: the fridge's look and the ribbon.
inline constexpr std::string_view LOOK_TEMPLATE_KEY = "f1d0000000000000000000000000a002";
inline constexpr std::string_view RIBBON_TEMPLATE_KEY = "1657c0670556445b8a73ea303e658d99";

// The row of cups on the middle shelf: where cups and ribbon stand, how far apart the glasses
// are, and how wide the row may get so that it stays on the shelf.
inline constexpr int SHELF_Y = 10705;
inline constexpr int CUP_Z = 500;
inline constexpr int RIBBON_Z = -3700;
inline constexpr int CUP_GAP = 500;
inline constexpr int MAX_ROW_WIDTH = 13100;

// A length in tenths of a millimetre as metres.
double Metres(int tenthsOfMillimetre);

}  // namespace tidora
