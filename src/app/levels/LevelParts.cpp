/*
 * Holds fixed tables of glasses, shapes and groceries, with lookups that use the enum value as the
 * row number. The rows must therefore stand in the order of the enums in the header, since a row's
 * own kind plays no part in the lookup. A new enum value needs its row at the matching place and a
 * higher count.
 */
#include "app/levels/LevelParts.h"

namespace tidora {

namespace {

// The origins centre the grid: with cells 1000 apart, four cells from -1500 reach 1500, three from
// -1000 reach 1000 and five from -2000 reach 2000. A half width is half the cells plus 180: 2000 +
// 180 = 2180 for the glass four cells wide.
const GlassPart GLASSES[GLASS_KINDS] = {
    {GlassKind::Cup, "Cup", "7c8151d27c954eb7a407eb57e16fb39d", {4, 8, 4}, {-1500, 500, -1500}, 2180, -3000},
    {GlassKind::Small,
     "Cup.Small",
     "827c2b663b274973ba43b7643fecd243",
     {3, 6, 3},
     {-1000, 500, -1000},
     1680,
     -2500},
    {GlassKind::Wide,
     "Cup.Wide",
     "ec2bdc39535747f8a98e292e9fa5f6f2",
     {5, 6, 3},
     {-2000, 500, -1000},
     2680,
     -2500},
};

const ShapePart SHAPES[SHAPE_KINDS] = {
    {ShapeKind::Cube, "Cube", "9f6a097c9624434e9c2b122bf0b55a40", {{0, 0, 0}}, Grocery::Yogurt},
    {ShapeKind::Bar, "Bar", "58a9e79bcc094d908c66d606afbbf759", {{0, 0, 0}, {1, 0, 0}}, Grocery::Juice},
    {ShapeKind::L,
     "L",
     "f615dec54e2f460484d9c28e3021d3d5",
     {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
     Grocery::Berries},
    {ShapeKind::T,
     "T",
     "32aadb1308034b61912b341f036ceb34",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 1}},
     Grocery::Greens},
    {ShapeKind::Tall,
     "Tall",
     "d164f6ac286d431a9ebf0b730b5a8276",
     {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}},
     Grocery::Milk},
};

constexpr std::string_view WHITE_ICON = "daba413421ba41e4a8cffef3fb733394";
constexpr std::string_view DARK_ICON = "3af84bee37fc46b2a6935b1a0d3cfe36";

// The icon figures are rounded, radius, size x and size z; a disc needs only the radius, so its
// sizes stay 0.
const GroceryPart GROCERY_PARTS[GROCERIES] = {
    {Grocery::Yogurt, "Yogurt", "1e01f873844044019f06f689cbc769f0", {false, 200, 0, 0}, WHITE_ICON},
    {Grocery::Juice, "Juice", "62eeba62589e4cb6a0e09b6e4860d098", {false, 260, 0, 0}, WHITE_ICON},
    {Grocery::Berries, "Berries", "99754d7ba76d4f68bc645c49a04beac6", {false, 130, 0, 0}, WHITE_ICON},
    {Grocery::Greens, "Greens", "790857d81e47427fb227dffe9b11be4f", {true, 90, 500, 200}, WHITE_ICON},
    {Grocery::Cheese, "Cheese", "d4b8361a762f4c1883be652765bd6701", {true, 40, 340, 260}, DARK_ICON},
    {Grocery::Milk, "Milk", "6560484b60254983a6a7b675deade5cf", {false, 140, 0, 0}, DARK_ICON},
};

const DecorationPart DECORATION = {
    "26da0b99179f4c398cb273bd712797b5", {{0, 0, 0}, {0, 1, 0}}, Grocery::Cheese};

}  // namespace

const GlassPart& PartOf(GlassKind kind) {
    return GLASSES[static_cast<int>(kind)];
}

const ShapePart& PartOf(ShapeKind kind) {
    return SHAPES[static_cast<int>(kind)];
}

const GroceryPart& PartOf(Grocery grocery) {
    return GROCERY_PARTS[static_cast<int>(grocery)];
}

const DecorationPart& Decoration() {
    return DECORATION;
}

double Metres(int tenthsOfMillimetre) {
    // One correctly rounded division: the nearest double to the decimal, printed as written.
    return static_cast<double>(tenthsOfMillimetre) / 10000.0;
}

}  // namespace tidora
