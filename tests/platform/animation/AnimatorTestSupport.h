#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/IAnimatedProperties.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora::test {

// A holder of named colours and floats, standing in for an image or a material.
class AnimatedPropertiesStub : public Component, public IAnimatedProperties {
public:
    Color GetColor(std::string_view name) const override {
        auto it = colors.find(std::string(name));
        return it == colors.end() ? Color::White() : it->second;
    }
    void SetColor(std::string_view name, Color color) override { colors[std::string(name)] = color; }
    float GetFloat(std::string_view name) const override {
        auto it = floats.find(std::string(name));
        return it == floats.end() ? 0.0f : it->second;
    }
    void SetFloat(std::string_view name, float value) override { floats[std::string(name)] = value; }

    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
};

// Writes "<tag>.enter/update/exit:<state>" for each hook into a shared journal, and can fire a
// trigger from its enter.
class JournalBehaviour : public AnimatorStateBehaviour {
public:
    JournalBehaviour(std::vector<std::string>& journal, std::string triggerOnEnter = {})
        : m_journal(journal), m_triggerOnEnter(std::move(triggerOnEnter)) {}

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int) override {
        m_journal.push_back("enter:" + state.name);
        if (!m_triggerOnEnter.empty()) {
            animator.SetTrigger(m_triggerOnEnter);
        }
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& state, int) override {
        m_journal.push_back("update:" + state.name);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& state, int) override {
        m_journal.push_back("exit:" + state.name);
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_triggerOnEnter;
};

// A scene with one animated object "Root" (and its child "Child"); the tests drive the animator
// by hand with `Update(seconds)` and run no frames unless they say so.
class AnimatorFixture : public EngineTest {
protected:
    SceneObject& root = scenes.CreateObject("Root");
    SceneObject& child = root.CreateChild("Child");
    Animator& animator = root.AddComponent<Animator>();

    // Runs `count` updates of `seconds` each.
    void Step(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            animator.Update(seconds);
        }
    }
};

// A constant-valued clip keying local position x, for blend checks.
inline std::shared_ptr<const AnimationClip> ConstantX(std::string name, float x, float length = 1.0f) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->curves.push_back({"", AnimatedProperty::LocalPositionX, "", {{0.0f, x}}});
    return clip;
}

}  // namespace tidora::test
