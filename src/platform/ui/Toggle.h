#pragma once

#include "platform/reactive/Event.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiControl.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// An on/off switch: a click flips it. The check mark object, when set, is shown while it is on.
class Toggle : public UiControl {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    bool IsOn() const { return m_on; }
    // Raises EventValueChanged when the value changes and `notify` is true.
    void SetIsOn(bool on, bool notify = true) {
        if (on == m_on) {
            return;
        }
        m_on = on;
        ShowMark();
        if (notify) {
            EventValueChanged.Raise(m_on);
        }
    }
    void SetCheckMark(SceneObject* mark) {
        m_mark = mark;
        ShowMark();
    }

    Event<bool> EventValueChanged;

protected:
    void OnCreated() override {
        UiControl::OnCreated();
        ShowMark();  // content sets the value before the mark is known
    }
    void OnClick() override { SetIsOn(!m_on); }

private:
    void ShowMark() {
        if (SceneObject* mark = m_mark.Get()) {
            mark->SetActive(m_on);
        }
    }

    bool m_on = false;
    ObjectRef<SceneObject> m_mark;
};

}  // namespace tidora
