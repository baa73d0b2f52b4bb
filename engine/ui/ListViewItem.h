#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine::ui {

/// A row of a `ListView`, added to each copy of a row template.
class ListViewItem final : public Component {
public:
    /// Set by the row function once it has set the row up (bound its cells); copies are reused, so
    /// the set-up runs once per copy.
    bool IsInitHandlerCalled = false;
    [[nodiscard]] int ItemIndex() const { return _index; }
    [[nodiscard]] const std::string& TemplateName() const { return _templateName; }

private:
    friend class ListView;
    int _index = -1;
    std::string _templateName;
};

}  // namespace engine::ui
