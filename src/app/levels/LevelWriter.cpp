/*
 * Builds a level's JSON tree from its design, working in whole-number lengths that become metres
 * only as each value is stored. Small helpers make the recurring pieces; CupNode combines them
 * into one cup with its items and decorations, and Document sets the cups in a row and hangs them
 * under the root beside the look and the ribbon. Because the JSON type keeps insertion order, the
 * order in which keys are added here is their order in the written text.
 */
#include "app/levels/LevelWriter.h"

namespace tidora {

namespace {

using Json = nlohmann::ordered_json;

// Items fill rows of four, and each further row has a larger y. The columns lie at -1800, -600,
// 600 and 1800, centred on 0, so a change of column count or step needs a new PILE_LEFT. Item 5 is
// in column 1 of row 1: x = -1800 + 1200 = -600, y = 500 + 1000 = 1500.
constexpr int PILE_COLUMNS = 4;
constexpr int PILE_LEFT = -1800;
constexpr int PILE_STEP_X = 1200;
constexpr int PILE_FIRST_Y = 500;
constexpr int PILE_STEP_Y = 1000;
// Every other item sits a little further out, so that the pile does not look laid in a grid.
constexpr int PILE_STAGGER_Z = 200;
constexpr int CELL = 1000;
constexpr int ICON_THICKNESS = 40;

Json Position(int x, int y, int z) {
    return Json{{"x", Metres(x)}, {"y", Metres(y)}, {"z", Metres(z)}};
}

Json Asset(std::string_view key) {
    return Json{{"$asset", std::string(key)}};
}

Json Placed(const std::string& name, std::string_view templateKey) {
    return Json{{"name", name}, {"template", Asset(templateKey)}};
}

Json Renderer(const std::string& path, Json fields) {
    return Json{{"path", path}, {"component", "Tidora.Render.MeshRenderer"}, {"fields", std::move(fields)}};
}

// The icon's mesh is replaced whole. The design's sizeX and sizeZ count only for a rounded icon;
// the other kind is a flat cylinder described by its radius alone.
Json IconOverride(const GroceryPart& grocery) {
    const IconShape& icon = grocery.icon;
    Json mesh;
    if (icon.rounded) {
        mesh = Json{{"shape", "RoundedBox"},
                    {"size", Position(icon.sizeX, ICON_THICKNESS, icon.sizeZ)},
                    {"radius", Metres(icon.radius)},
                    {"segments", 1}};
    } else {
        mesh = Json{{"shape", "Cylinder"},
                    {"radius", Metres(icon.radius)},
                    {"height", Metres(ICON_THICKNESS)},
                    {"segments", 16}};
    }
    return Renderer("Rotation/Mesh/Icon",
                    Json{{"m_mesh", std::move(mesh)}, {"m_material", Asset(grocery.iconMaterial)}});
}

// The boxes carry the template's own colour unless the item is another grocery's.
Json ItemOverrides(const ShapePart& shape, const GroceryPart& grocery) {
    // The icon override is added for every item, so the list is never empty. Box overrides come
    // only with a grocery that is not the shape's plain one, one per offset, and their names count
    // from 0: three offsets give Box0 to Box2.
    Json overrides = Json::array();
    if (grocery.grocery != shape.plainGrocery) {
        for (size_t box = 0; box < shape.offsets.size(); ++box) {
            overrides.push_back(Renderer("Rotation/Mesh/Box" + std::to_string(box),
                                         Json{{"m_material", Asset(grocery.boxMaterial)}}));
        }
    }
    overrides.push_back(IconOverride(grocery));
    return overrides;
}

Json CupNode(const CupDesign& cup, int index, int x) {
    const GlassPart& glass = PartOf(cup.glass);
    Json node = Placed("Cup" + std::to_string(index + 1), glass.templateKey);
    node["position"] = Position(x, SHELF_Y, CUP_Z);
    node["overrides"] = Json::array({Json{{"component", "Tidora.Game.Cup.CupController"},
                                          {"fields", {{"m_percentageToContinue", cup.passPercent}}}}});
    Json children = Json::array();
    const std::vector<std::string> names = cup.ItemNames();
    // ItemNames() has to give a name for each item in the same order, because both lists are read
    // with one index.
    for (size_t i = 0; i < cup.items.size(); ++i) {
        const ShapePart& shape = PartOf(cup.items[i].shape);
        const GroceryPart& grocery = PartOf(cup.items[i].grocery);
        Json item = Placed(names[i], shape.templateKey);
        const int column = static_cast<int>(i) % PILE_COLUMNS;
        const int row = static_cast<int>(i) / PILE_COLUMNS;
        item["position"] = Position(PILE_LEFT + PILE_STEP_X * column, PILE_FIRST_Y + PILE_STEP_Y * row,
                                    glass.pileZ - PILE_STAGGER_Z * (static_cast<int>(i) % 2));
        item["overrides"] = ItemOverrides(shape, grocery);
        children.push_back(std::move(item));
    }
    // A decoration stands exactly on its cells' centre.
    const GroceryPart& decorationGrocery = PartOf(Decoration().grocery);
    for (size_t d = 0; d < cup.decorations.size(); ++d) {
        Json decoration = Placed(std::string(decorationGrocery.name) + "Decoration" + std::to_string(d + 1),
                                 Decoration().templateKey);
        // Cells are steps of 1000 from the glass's grid origin: cell x 2 and z 1 add 2000 and
        // 1000, and the height stays the origin's.
        decoration["position"] =
            Position(glass.gridOrigin.x + CELL * cup.decorations[d].x, glass.gridOrigin.y,
                     glass.gridOrigin.z + CELL * cup.decorations[d].z);
        decoration["overrides"] = Json::array({IconOverride(decorationGrocery)});
        children.push_back(std::move(decoration));
    }
    node["children"] = std::move(children);
    return node;
}

}  // namespace

nlohmann::ordered_json LevelWriter::Document(const LevelDesign& level) {
    const std::string name = level.Name();
    // The row is centred on the shelf, the glasses a gap apart.
    Json cups = Json::array();
    // Holds the left edge of the next glass. With half widths 1000 and 2000, a gap of 500 and a
    // row width of 6500 it starts at -3250, and the centres come out at -2250 and 1250.
    int left = -level.RowWidth() / 2;
    int firstX = 0;
    for (size_t c = 0; c < level.cups.size(); ++c) {
        const int halfWidth = PartOf(level.cups[c].glass).halfWidth;
        const int x = left + halfWidth;
        // Only the first pass sets this, and the ribbon is placed by it later; a level without
        // cups leaves it 0.
        firstX = c == 0 ? x : firstX;
        cups.push_back(CupNode(level.cups[c], static_cast<int>(c), x));
        left += 2 * halfWidth + CUP_GAP;
    }
    Json mode{
        {"name", "CupsMode"},
        {"components",
         Json::array({Json{{"type", "Tidora.Game.TetrisMode"},
                           {"fields",
                            {{"m_ribbonItems",
                              {{"$ref", name + "/Ribbon"}, {"component", "Tidora.Game.Ribbon.RibbonItems"}}},
                             {"m_offsetFirstRibbonPosition", {{"x", 0}, {"y", 0}, {"z", 0}}}}}}})},
        {"children", std::move(cups)}};
    Json ribbon = Placed("Ribbon", RIBBON_TEMPLATE_KEY);
    ribbon["position"] = Position(firstX, SHELF_Y, RIBBON_Z);
    // The $ref paths begin with the root's name, so renaming the root, Ribbon or Modes node means
    // changing the references to it as well.
    Json root{
        {"name", name},
        {"components", Json::array({Json{{"type", "Tidora.Game.TidoraLevelInfo"},
                                         {"fields", {{"m_modesParent", {{"$ref", name + "/Modes"}}}}}}})},
        {"children", Json::array({Placed("Look", LOOK_TEMPLATE_KEY),
                                  Json{{"name", "Modes"}, {"children", Json::array({std::move(mode)})}},
                                  std::move(ribbon)})}};
    return Json{{"root", std::move(root)}};
}

std::string LevelWriter::Text(const LevelDesign& level) {
    return Document(level).dump(1) + "\n";
}

}  // namespace tidora
