/*
 * Lets a test check the order of lifecycle hooks by writing each one down as text, such as
 * "a.Awake" for the label "a". Recorders given the same journal append to one list, so the order
 * between objects is kept too.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace testing_support {

/// Appends "<label>.<Hook>" to a shared journal for every lifecycle hook it receives.
class Recorder : public engine::Component {
public:
    // Without a journal, Note drops every hook.
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string label)
        : _journal(journal), _label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (_journal) {
            _journal->push_back(_label + "." + hook);
        }
    }
    // Not owned: it must outlive the component, whose OnDestroy still writes to it.
    std::vector<std::string>* _journal = nullptr;
    std::string _label;
};

}  // namespace testing_support
