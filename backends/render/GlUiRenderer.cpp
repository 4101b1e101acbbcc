/*
 * Turns a list of UI commands into GL draws, in list order, with one shader whose branches are
 * chosen by a mode number. Draw sets the shared GL state and then hands each command to a shape,
 * image or text method. These set the uniforms, bind a texture, collect quads in m_vertices and
 * flush them before returning. Uniforms and the vertex list are shared by all commands, so quads
 * must be flushed before the next command changes anything. Positions are in pixels with y up, and
 * colours leave the shader premultiplied.
 */
#include "backends/render/GlUiRenderer.h"

#include <algorithm>
#include <cmath>

namespace tidora {

namespace {

// The fragment shader compares uMode with these values as bare numbers, so a change here must be
// made there too.
enum Mode { SHAPE = 0, ELLIPSE = 1, IMAGE = 2, TEXT = 3, RADIAL_IMAGE = 4 };

// Pixels become clip space without a flip, so y = 0 is the bottom edge: on a screen 1920 wide, x =
// 960 gives 0 and x = 1920 gives 1. uTurn holds the cosine and sine of the angle, and a zero sine
// skips the turn so that unturned positions pass through exactly.
const char* VERTEX = R"(
in vec2 aPos;
in vec2 aUv;
uniform vec2 uScreen;
uniform vec2 uPivot;
uniform vec2 uTurn;
out vec2 vPos;
out vec2 vUv;
void main() {
    // The shape is drawn in its own, unturned frame (vPos); only the quad turns about the pivot.
    vPos = aPos;
    vUv = aUv;
    vec2 d = aPos - uPivot;
    vec2 p = uTurn.y == 0.0 ? aPos : uPivot + vec2(d.x * uTurn.x - d.y * uTurn.y, d.x * uTurn.y + d.y * uTurn.x);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes use the signed distance d to the outline in pixels, negative inside. Coverage is 0.5 - d
// clamped to 0..1, a one pixel soft edge: 1 at d = -0.5, 0.5 on the outline, 0 at d = 0.5. With a
// border of 2 the same ramp sits at d = -2, where border colour gives way to fill. The shadow is
// the same distance taken at a shifted point, and is composed under the shape. The radial fill
// measures its angle from straight up, so clockwise the right side is 0.25 of a turn, and
// fragments past uFill are dropped.
const char* FRAGMENT = R"(
in vec2 vPos;
in vec2 vUv;
uniform int uMode;
uniform vec4 uBox;
uniform float uRadius;
uniform float uBorder;
uniform vec4 uColor;
uniform vec4 uColor2;
uniform int uGradient;
uniform vec4 uBorderColor;
uniform vec4 uShadowColor;
uniform vec2 uShadowOffset;
uniform float uSoftness;
uniform float uFill;
uniform int uClockwise;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;

float RoundBox(vec2 p, vec2 h, float r) {
    vec2 q = abs(p) - h + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Distance(vec2 p) {
    vec2 h = uBox.zw * 0.5;
    vec2 c = uBox.xy + h;
    if (uMode == 1) {
        return (length((p - c) / max(h, vec2(0.001))) - 1.0) * min(h.x, h.y);
    }
    return RoundBox(p - c, h, clamp(uRadius, 0.0, min(h.x, h.y)));
}
void main() {
    if (uMode == 3) {
        float a = texture(uTexture, vUv).r * uColor.a;
        oColor = vec4(uColor.rgb * a, a);
        return;
    }
    if (uMode == 2 || uMode == 4) {
        if (uMode == 4) {
            vec2 d = vPos - (uBox.xy + uBox.zw * 0.5);
            float turn = atan(d.x, d.y) / 6.2831853;
            if (uClockwise == 0) turn = -turn;
            if (fract(turn + 1.0) > uFill) discard;
        }
        vec4 c = texture(uTexture, vUv) * uColor;
        oColor = vec4(c.rgb * c.a, c.a);
        return;
    }
    float t = uGradient == 1 ? (vPos.x - uBox.x) / max(uBox.z, 0.001) : (uBox.y + uBox.w - vPos.y) / max(uBox.w, 0.001);
    vec4 col = mix(uColor, uColor2, clamp(t, 0.0, 1.0));
    float d = Distance(vPos);
    if (uBorder > 0.0) {
        col = mix(uBorderColor, col, clamp(0.5 - (d + uBorder), 0.0, 1.0));
    }
    float a = col.a * clamp(0.5 - d, 0.0, 1.0);
    float sa = 0.0;
    if (uShadowColor.a > 0.0) {
        float s = max(uSoftness, 1.0);
        sa = uShadowColor.a * (1.0 - smoothstep(-s, s, Distance(vPos - uShadowOffset)));
    }
    oColor = vec4(col.rgb * a + uShadowColor.rgb * sa * (1.0 - a), a + sa * (1.0 - a));
}
)";

void SetColor(GLint location, Color c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

}  // namespace

GlUiRenderer::GlUiRenderer(GlTextureCache& textures) : m_textures(textures) {
    // The attribute names stand in the order of the locations set up below: position at 0, texture
    // coordinates at 1.
    m_program.Build("ui", VERTEX, FRAGMENT, {"aPos", "aUv"});
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    // Must be bound before the pointer calls, since each of them records the current array buffer
    // in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlUiRenderer::~GlUiRenderer() {
    glDeleteTextures(1, &m_white);
    glDeleteBuffers(1, &m_vbo);
    glDeleteVertexArrays(1, &m_vao);
}

// Two triangles sharing the diagonal from (x0, y0) to (x1, y1). Each corner carries the matching u
// and v, so a caller turns a picture upright by choosing which v goes with the lower edge.
void GlUiRenderer::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    m_vertices.insert(m_vertices.end(), {{x0, y0, u0, v0},
                                         {x1, y0, u1, v0},
                                         {x1, y1, u1, v1},
                                         {x0, y0, u0, v0},
                                         {x1, y1, u1, v1},
                                         {x0, y1, u0, v1}});
}

// Draws the collected quads in one call with whatever uniforms and texture are current, relying on
// the program, vertex array and buffer bound in Draw. A text of nothing but spaces leaves no quads
// and costs no call. Clearing the list keeps its memory for the next command.
void GlUiRenderer::Flush() {
    if (m_vertices.empty()) {
        return;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                 m_vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    m_vertices.clear();
}

// Sets the uniforms that every mode reads. Uniform values outlast a draw, so they are written
// again for each command, including the turn of an unrotated one.
void GlUiRenderer::SetCommon(const UiDrawCommand& command, int mode) {
    glUniform1i(m_program.Uniform("uMode"), mode);
    glUniform4f(m_program.Uniform("uBox"), command.box.x, command.box.y, command.box.width,
                command.box.height);
    SetColor(m_program.Uniform("uColor"), command.color);
    glUniform2f(m_program.Uniform("uPivot"), command.pivot.x, command.pivot.y);
    glUniform2f(m_program.Uniform("uTurn"), std::cos(command.rotation), std::sin(command.rotation));
}

void GlUiRenderer::DrawShape(const UiDrawCommand& command, int mode) {
    SetCommon(command, mode);
    const bool gradient = command.kind == UiDrawKind::GradientRect;
    // The shader mixes two colours for every shape; giving the same one twice makes a plain fill,
    // whatever the gradient direction.
    SetColor(m_program.Uniform("uColor2"), gradient ? command.color2 : command.color);
    glUniform1i(m_program.Uniform("uGradient"), command.gradient == UiGradientDirection::LeftToRight ? 1 : 0);
    glUniform1f(m_program.Uniform("uRadius"), command.radius);
    glUniform1f(m_program.Uniform("uBorder"), command.borderWidth);
    SetColor(m_program.Uniform("uBorderColor"), command.borderColor);
    SetColor(m_program.Uniform("uShadowColor"), command.shadowColor);
    // The shadow falls the same way whatever the turn: its offset is turned back into the frame.
    const float c = std::cos(command.rotation), s = std::sin(command.rotation);
    // This is the inverse of the turn in the vertex shader. At a quarter turn (c = 0, s = 1) an
    // offset of (0, -4) becomes (-4, 0) here, and turning the quad brings it back to (0, -4) on
    // screen.
    const Vector2 offset{command.shadowOffset.x * c + command.shadowOffset.y * s,
                         -command.shadowOffset.x * s + command.shadowOffset.y * c};
    glUniform2f(m_program.Uniform("uShadowOffset"), offset.x, offset.y);
    glUniform1f(m_program.Uniform("uSoftness"), command.shadowSoftness);
    // The shape modes do not sample the texture; the white texel takes the place of whatever an
    // image or text left bound.
    glBindTexture(GL_TEXTURE_2D, m_white);
    // The quad covers the shape and its shadow.
    UiBox area = command.box;
    if (command.shadowColor.a > 0) {
        // The shader fades the shadow to nothing at max(softness, 1) pixels outside its outline,
        // so the quad must reach that far or the shadow is cut off. With a softness of 6 it grows
        // by 7 on each side.
        const float grow = std::max(command.shadowSoftness, 1.0f) + 1;
        const UiBox shadow{area.x + offset.x - grow, area.y + offset.y - grow, area.width + 2 * grow,
                           area.height + 2 * grow};
        area =
            UiBox::FromMinMax({std::min(area.x, shadow.x), std::min(area.y, shadow.y)},
                              {std::max(area.XMax(), shadow.XMax()), std::max(area.YMax(), shadow.YMax())});
    }
    // The extra pixel leaves room for the soft edge, which reaches half a pixel beyond the
    // outline. Shapes ignore the texture coordinates.
    AddQuad(area.x - 1, area.y - 1, area.XMax() + 1, area.YMax() + 1, 0, 0, 1, 1);
    Flush();
}

void GlUiRenderer::DrawImage(const UiDrawCommand& command) {
    // Null covers an empty name, a sprite the source does not have and bytes that gave no image.
    const GlTextureCache::Texture* texture = m_textures.Find(command.sprite);
    if (!texture) {
        // No picture for the sprite: a softly rounded tile of its colour keeps the layout readable.
        UiDrawCommand tile = command;
        tile.kind = UiDrawKind::RoundedRect;
        tile.box = command.FilledBox();
        tile.radius = std::min(tile.box.width, tile.box.height) * 0.18f;
        DrawShape(tile, SHAPE);
        return;
    }
    // A radial fill keeps the whole quad and lets the shader drop fragments; other fills cut the
    // quad itself down to the filled part.
    const bool radial =
        command.imageMode == UiImageMode::Filled && command.fillMethod == UiFillMethod::Radial;
    SetCommon(command, radial ? RADIAL_IMAGE : IMAGE);
    glUniform1f(m_program.Uniform("uFill"), command.fillAmount);
    glUniform1i(m_program.Uniform("uClockwise"), command.fillClockwise ? 1 : 0);
    // Find binds a texture only while uploading it, so a cached one has to be bound here.
    glBindTexture(GL_TEXTURE_2D, texture->id);
    const UiBox& box = command.box;
    if (command.imageMode == UiImageMode::Sliced) {
        // Nine parts: corners keep their size, edges stretch one way, the centre both ways.
        const UiPadding& s = command.slices;
        // A slice is measured in pixels both on screen and in the texture. A box 200 wide at x = 0
        // with slices of 10 is cut at 0, 10, 190 and 200.
        const float xs[4] = {box.x, box.x + s.left, box.XMax() - s.right, box.XMax()};
        // Rows run from the top down, like the image, so ys falls while vs rises and the lower
        // edge of a row is at index row + 1.
        const float ys[4] = {box.YMax(), box.YMax() - s.top, box.y + s.bottom, box.y};
        // With a texture 40 wide, slices of 10 give 0, 0.25, 0.75 and 1. The limit of 0.5 keeps
        // the two cuts from crossing when the slices are larger than half the picture.
        const float us[4] = {0, std::min(s.left / texture->size.x, 0.5f),
                             1 - std::min(s.right / texture->size.x, 0.5f), 1};
        const float vs[4] = {0, std::min(s.top / texture->size.y, 0.5f),
                             1 - std::min(s.bottom / texture->size.y, 0.5f), 1};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                AddQuad(xs[col], ys[row + 1], xs[col + 1], ys[row], us[col], vs[row + 1], us[col + 1],
                        vs[row]);
            }
        }
    } else {
        // The picture is cropped, not squeezed: if the box spans x 100 to 300 and the filled part
        // 100 to 150, u runs from 0 to 0.25. The lower limit on the divisor keeps a box of no size
        // from dividing by zero.
        const UiBox part = radial ? box : command.FilledBox();
        // Image rows run from the top: v = 0 is the top edge.
        const float u0 = (part.x - box.x) / std::max(box.width, 1e-3f);
        const float u1 = (part.XMax() - box.x) / std::max(box.width, 1e-3f);
        const float v0 = 1 - (part.y - box.y) / std::max(box.height, 1e-3f);
        const float v1 = 1 - (part.YMax() - box.y) / std::max(box.height, 1e-3f);
        AddQuad(part.x, part.y, part.XMax(), part.YMax(), u0, v0, u1, v1);
    }
    Flush();
}

void GlUiRenderer::DrawText(const UiDrawCommand& command) {
    // Get rounds the size, so 17.6 and 18.4 share the face baked at 18, and the scale below makes
    // up the difference.
    GlyphAtlas::Face* face = m_atlas.Get(command.weight, command.fontSize);
    if (!face) {
        return;
    }
    SetCommon(command, TEXT);
    // The atlas is baked at whole pixel sizes; scale its glyphs to the exact size asked for.
    const float scale = command.fontSize / std::max(1.0f, std::round(command.fontSize));
    const std::vector<uint32_t> codepoints = DecodeUtf8(command.text);
    // Glyphs new to the atlas are packed before its texture is bound.
    std::vector<AtlasGlyph> glyphs(codepoints.size());
    for (size_t i = 0; i < codepoints.size(); ++i) {
        // The result is ignored on purpose of layout: a character the font lacks comes back as '?'
        // with its advance.
        GlyphAtlas::Glyph(*face, codepoints[i], glyphs[i]);
    }
    glBindTexture(GL_TEXTURE_2D, GlyphAtlas::Texture(*face));
    float pen = command.baseline.x;
    const float baseline = command.baseline.y;
    const float digit = GlyphAtlas::DigitAdvance(*face) * scale;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const uint32_t cp = codepoints[i];
        const AtlasGlyph& glyph = glyphs[i];
        // Tabular digits all take the width of the widest digit and are centred in it, so a
        // changing number does not shift. If that width is 12 and a '1' advances 8, it moves right
        // by 2 and the pen still moves 12.
        const bool tabular = command.tabularDigits && cp >= '0' && cp <= '9';
        const float advance = tabular ? digit : glyph.advance * scale;
        const float shift = tabular ? (digit - glyph.advance * scale) * 0.5f : 0;
        // Only the drawn position is rounded, while the pen keeps its fraction so that errors do
        // not add up: advances of 7.4 put glyphs at 0, 7 and 15.
        const float x = std::round(pen + shift);
        const float y = std::round(baseline);
        // A space has no quad but still moves the pen.
        if (glyph.x1 > glyph.x0) {
            AddQuad(x + glyph.x0 * scale, y + glyph.y0 * scale, x + glyph.x1 * scale, y + glyph.y1 * scale,
                    glyph.u0, glyph.v0, glyph.u1, glyph.v1);
        }
        pen += advance;
        // Kerning after a tabular digit would break the equal columns, so it is left out there.
        if (!tabular && i + 1 < codepoints.size()) {
            pen += GlyphAtlas::Kerning(*face, cp, codepoints[i + 1]) * scale;
        }
    }
    Flush();
}

void GlUiRenderer::Draw(const UiDrawList& list, Vector2 screen) {
    if (!IsValid() || list.commands.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Matches the premultiplied output of the shader. Draw does not restore this or the depth and
    // culling state when it returns.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program.Use();
    glUniform2f(m_program.Uniform("uScreen"), screen.x, screen.y);
    glUniform1i(m_program.Uniform("uTexture"), 0);
    // Texture unit 0 must be active before any command runs, as sprite and glyph uploads bind to
    // the active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    // A vertex array does not bring back the array buffer binding, and Flush uploads to whichever
    // buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // With no depth test, later commands cover earlier ones.
    for (const UiDrawCommand& command : list.commands) {
        if (command.color.a <= 0 && command.shadowColor.a <= 0 && command.borderColor.a <= 0) {
            continue;
        }
        switch (command.kind) {
            case UiDrawKind::RoundedRect:
            case UiDrawKind::GradientRect:
                DrawShape(command, SHAPE);
                break;
            case UiDrawKind::Circle:
                DrawShape(command, ELLIPSE);
                break;
            case UiDrawKind::ImageQuad:
                DrawImage(command);
                break;
            case UiDrawKind::TextRun:
                DrawText(command);
                break;
        }
    }
    glBindVertexArray(0);
}

}  // namespace tidora
