/*
 * Tests helpers that fill lists from a template child, collect children, move pivots and anchors,
 * pool component instances and set layers on a whole tree. The copying tests share a type
 * registry, a component table and a copier, with Label as a probe that shows which fields a copy
 * got and when its hook ran. The layout test compares a rectangle's box before and after each
 * change. Several tests end with null or empty arguments, which the helpers have to accept without
 * effect.
 */
#include "core/ui/SceneNodeUtils.h"

#include <gtest/gtest.h>

#include "core/ui/ComponentPool.h"
#include "core/ui/Layers.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestSupport.h"

namespace tidora {
namespace {

// A registered component with a field, which copies must carry over.
class Label : public Component {
public:
    std::string text;
    // 0 until the hook has run, -1 when it ran with `text` still empty, 1 when `text` was already
    // there. It is not registered as a field, so the value on a copy comes from the copy's own
    // hook.
    int created = 0;

protected:
    void OnCreated() override { created = text.empty() ? -1 : 1; }
};

class SceneNodeUtilsTest : public test::UiTest {
protected:
    SceneNodeUtilsTest() {
        registry.Register<Label>("Tests.Label", "Tests").Field("text", &Label::text);
        components.Add<Label>(registry);
        registry.Register<UiRect>("Tests.UiRect", "Tests")
            .Property("pivot", &UiRect::Pivot, &UiRect::SetPivot)
            .Property("sizeDelta", &UiRect::SizeDelta, &UiRect::SetSizeDelta);
        components.Add<UiRect>(registry);
    }

    // A list node whose only child is the template of its items.
    SceneObject& ListWithTemplate() {
        SceneObject& list = scenes.CreateObject("List");
        SceneObject& item = list.CreateChild("Item");
        item.AddComponent<Label>().text = "cheese";
        // Position and scale differ from the defaults, so a copy that reset its transform would be
        // noticed.
        item.GetTransform().SetLocalPosition({0, 2, 0});
        item.GetTransform().SetLocalScale({2, 2, 2});
        return list;
    }

    TypeRegistry registry;
    ComponentTypes components;
    // Declared after the registry and the table it is built from. It is made before the
    // constructor's body registers the types, so it has to see registrations that come later.
    SceneObjectCopier copier{ContentTypes{registry, components}};
};

TEST_F(SceneNodeUtilsTest, SetChildrenCountMakesActiveCopiesOfTheFirstChildAndHidesIt) {
    SceneObject& list = ListWithTemplate();
    // A count of 2 leaves three children: the hidden template at index 0 and the copies at 1 and
    // 2. The template is not counted, which is why the loop below starts at 1.
    SceneNodeUtils::SetChildrenCount(copier, &list, 2);
    ASSERT_EQ(list.ChildCount(), 3u);
    EXPECT_FALSE(list.Child(0)->IsActiveSelf()) << "the template is hidden";
    for (size_t i = 1; i < 3; ++i) {
        SceneObject& copy = *list.Child(i);
        EXPECT_TRUE(copy.IsActiveSelf());
        const Label* label = copy.GetComponent<Label>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "cheese");
        EXPECT_EQ(label->created, 1) << "the copy's hooks ran after its fields were copied";
        EXPECT_EQ(copy.GetTransform().LocalPosition(), (Vector3{0, 2, 0}));
        EXPECT_EQ(copy.GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    }

    // Going down to 1 switches the copy at index 2 off instead of destroying it.
    SceneNodeUtils::SetChildrenCount(copier, &list, 1);
    EXPECT_EQ(list.ChildCount(), 3u) << "copies are kept for later";
    EXPECT_TRUE(list.Child(1)->IsActiveSelf());
    EXPECT_FALSE(list.Child(2)->IsActiveSelf());

    SceneObject& empty = scenes.CreateObject("Empty");
    // Without a first child there is no template to copy, so asking for 3 makes none; a null list
    // is accepted as well.
    SceneNodeUtils::SetChildrenCount(copier, &empty, 3);
    SceneNodeUtils::SetChildrenCount(copier, nullptr, 3);
    EXPECT_EQ(empty.ChildCount(), 0u);
}

TEST_F(SceneNodeUtilsTest, ChildListsFollowOrderOwnFlagsAndComponents) {
    SceneObject& node = scenes.CreateObject("Node");
    SceneObject& a = node.CreateChild("A");
    SceneObject& b = node.CreateChild("B");
    SceneObject& c = node.CreateChild("C");
    // B is the one child with a Label and also the inactive one, so the typed list has to find it
    // while the active list leaves it out.
    b.AddComponent<Label>();
    b.SetActive(false);
    node.SetActive(false);  // the children's own flags count, not the hierarchy's

    EXPECT_EQ(SceneNodeUtils::GetAllChildrenList(&node), (std::vector<SceneObject*>{&a, &b, &c}));
    EXPECT_EQ(SceneNodeUtils::GetActiveChildren(&node), (std::vector<SceneObject*>{&a, &c}));
    EXPECT_EQ(SceneNodeUtils::GetAllChildrenList<Label>(&node),
              (std::vector<Label*>{b.GetComponent<Label>()}));
    EXPECT_TRUE(SceneNodeUtils::GetAllChildrenList(nullptr).empty());
    // The cast picks the call that takes a node; AddChild is also called with a component, as in
    // the next test.
    EXPECT_EQ(SceneNodeUtils::AddChild(copier, &node, static_cast<const SceneObject*>(nullptr)), nullptr);
}

TEST_F(SceneNodeUtilsTest, AddChildCopiesAnInactiveTemplateAsAnActiveChild) {
    SceneObject& list = ListWithTemplate();
    SceneObject& prototype = *list.Child(0);
    prototype.SetActive(false);
    prototype.CreateChild("Icon").SetActive(false);
    // Given a component, AddChild copies the whole object that carries it and returns the copy's
    // component of the same type.
    const Label* copy = SceneNodeUtils::AddChild(copier, &list, prototype.GetComponent<Label>());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Object().IsActiveInHierarchy());
    EXPECT_EQ(copy->Object().Parent(), &list);
    ASSERT_EQ(copy->Object().ChildCount(), 1u);
    // Switching the copy on touches its root alone: "Icon" was inactive in the template and stays
    // so.
    EXPECT_FALSE(copy->Object().Child(0)->IsActiveSelf()) << "children keep their own flags";
}

TEST_F(SceneNodeUtilsTest, MovingPivotOrAnchorsLeavesTheRectangleWhereItWas) {
    Canvas& canvas = MakeCanvas();
    canvas.Object().AddComponent<UiRect>();
    struct Case {
        const char* name;
        bool stretched;
        Vector2 pivot, anchorMin, anchorMax;
    };
    // The pinned case ends with both anchors on the single point {1, 1}, the stretched one with
    // anchors that span the whole parent.
    const Case cases[] = {
        {"pinned", false, {0, 1}, {1, 1}, {1, 1}},
        {"stretched", true, {1, 0.25f}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRect& rect = c.stretched ? Stretched(canvas.Object(), "Panel", {64, 100, 200, 30})
                                   : Pinned(canvas.Object(), "Badge", {0.5f, 0.5f}, {300, 120}, {40, -20});
        // The layout is rebuilt before each reading of a box, so the boxes compared come from the
        // current pivot and anchors.
        canvas.RebuildLayout();
        const UiBox before = Box(rect);

        SceneNodeUtils::SetPivot(&rect, c.pivot);
        canvas.RebuildLayout();
        EXPECT_EQ(rect.Pivot(), c.pivot);
        EXPECT_BOX_NEAR(Box(rect), before, 1e-3f);

        SceneNodeUtils::SetAnchor(&rect, c.anchorMin, c.anchorMax);
        canvas.RebuildLayout();
        EXPECT_EQ(rect.AnchorMin(), c.anchorMin);
        // The pivot stays put; a stretched rectangle keeps its size delta, so its size follows
        // its new anchors.
        const Vector2 pivotAt{Box(rect).x + c.pivot.x * Box(rect).width,
                              Box(rect).y + c.pivot.y * Box(rect).height};
        // Compares one point instead of the whole box, as the size may change here. With the pivot
        // {1, 0.25} that point lies at x + width and y + a quarter of the height. `before` still
        // serves, because the pivot change left the box in place.
        EXPECT_NEAR(pivotAt.x, before.x + c.pivot.x * before.width, 1e-3f);
        EXPECT_NEAR(pivotAt.y, before.y + c.pivot.y * before.height, 1e-3f);
    }
    SceneNodeUtils::SetPivot(nullptr, {});
    SceneNodeUtils::SetAnchor(nullptr, {}, {});
}

TEST_F(SceneNodeUtilsTest, APoolReusesReturnedInstancesBeforeMakingCopies) {
    SceneObject& holder = scenes.CreateObject("Coins");
    SceneObject& prototype = holder.CreateChild("Coin");
    prototype.AddComponent<Label>().text = "coin";
    prototype.SetActive(false);
    // The pool sits on an object of its own, so the parent check below shows that copies go beside
    // the prototype and not under the pool.
    ComponentPool<Label>& pool = scenes.CreateObject("Pool").AddComponent<ComponentPool<Label>>();
    EXPECT_EQ(pool.CreateInstance(), nullptr) << "no prototype yet";
    EXPECT_TRUE(log.Contains("no instance is made"));
    pool.SetPrototype(prototype.GetComponent<Label>());
    // The pool takes a shared copier, so it gets one of its own over the same types instead of the
    // fixture's member.
    pool.SetCopier(std::make_shared<SceneObjectCopier>(ContentTypes{registry, components}));

    Label* first = pool.CreateInstance();
    Label* second = pool.CreateInstance();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Object().Parent(), &holder) << "beside the prototype";
    EXPECT_TRUE(first->Object().IsActiveInHierarchy());
    EXPECT_EQ(first->text, "coin");

    pool.ReturnInstance(first);
    // Were the second return kept as well, two later calls would hand the same instance to two
    // owners.
    pool.ReturnInstance(first);
    EXPECT_FALSE(first->Object().IsActiveSelf());
    EXPECT_EQ(pool.FreeCount(), 1u) << "a double return is kept once";
    // The free instance goes out again before a copy is made, which leaves the holder with 3
    // children.
    EXPECT_EQ(pool.CreateInstance(), first);
    EXPECT_TRUE(first->Object().IsActiveSelf());
    EXPECT_EQ(holder.ChildCount(), 3u) << "prototype and two copies, no third";

    // A returned instance destroyed meanwhile is skipped.
    pool.ReturnInstance(second);
    second->Object().DestroyImmediate();
    Label* third = pool.CreateInstance();
    ASSERT_NE(third, nullptr);
    // With the one free instance destroyed, the pool has to make a new copy; it may not hand out
    // the prototype itself.
    EXPECT_NE(&third->Object(), &prototype);
}

TEST_F(SceneNodeUtilsTest, GameLayersHaveDistinctSlotsAndSetLayerOnAllReachesInactiveNodes) {
    const int indices[] = {ui::Layers::DEFAULT_INDEX,       ui::Layers::UI_INDEX,
                           ui::Layers::UI3D_INDEX,          ui::Layers::BOMB_INDEX,
                           ui::Layers::FLY_ITEM_INDEX,      ui::Layers::HOURGLASS_INDEX,
                           ui::Layers::HOURGLASS_BALL_INDEX};
    // The game's table and the platform's have to agree on these two numbers.
    EXPECT_EQ(ui::Layers::DEFAULT_INDEX, Layers::DEFAULT);
    EXPECT_EQ(ui::Layers::UI_INDEX, Layers::UI);
    for (size_t i = 0; i < std::size(indices); ++i) {
        EXPECT_GE(indices[i], 0);
        // Starting at i + 1 compares each pair once: 21 pairs for the 7 layers.
        for (size_t j = i + 1; j < std::size(indices); ++j) {
            EXPECT_NE(indices[i], indices[j]);
        }
    }
    EXPECT_EQ(Layers::NameToLayer(ui::Layers::HOURGLASS), ui::Layers::HOURGLASS_INDEX)
        << "the shared table knows the game's names";

    SceneObject& root = scenes.CreateObject("Item");
    SceneObject& hidden = root.CreateChild("Hidden");
    hidden.SetActive(false);
    // "Deep" is active itself but lies under an inactive node, so the walk has to go on through
    // inactive parents.
    SceneObject& deep = hidden.CreateChild("Deep");
    ui::Layers::SetLayerOnAll(&root, ui::Layers::UI3D_INDEX);
    for (SceneObject* object : {&root, &hidden, &deep}) {
        EXPECT_EQ(object->Layer(), ui::Layers::UI3D_INDEX) << object->Name();
    }
    ui::Layers::SetLayerOnAll(nullptr, 0);
}

}  // namespace
}  // namespace tidora
