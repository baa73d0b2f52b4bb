#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Prefab;
}

namespace engine::ui {

class ListViewItem;
class ScrollRect;

/// A vertical list that makes rows only for what its scroll view shows, reusing the copies of rows
/// that scrolled out. Sits on the object of a `ScrollRect` whose content it sizes.
///
/// Rows come from the row function given to `InitListView`: called with a row index, it takes a row
/// from `NewListViewItem(templateName)` (a reused copy or a new one of the template of that name from
/// `ItemTemplates`), fills it and returns it; null leaves the row empty. Rows are stacked from the
/// content's top, each as tall as its template plus `ItemSpacing`.
class ListView final : public Component {
public:
    using RowFunction = std::function<ListViewItem*(ListView&, int)>;

    /// Sets the row count and function and shows the rows from the top.
    void InitListView(int itemCount, RowFunction onGetItemByIndex);
    /// A row from the template named `templateName` (a reused one if any), active, under the
    /// content; null, after an error line, when no template has that name.
    [[nodiscard]] ListViewItem* NewListViewItem(std::string_view templateName);
    /// Calls the row function again for every row shown.
    void RefreshAllShownItem();
    void SetListItemCount(int itemCount, bool resetPosition);
    [[nodiscard]] int ItemCount() const { return _itemCount; }
    /// Rows now shown, by index.
    [[nodiscard]] std::vector<ListViewItem*> ShownItems() const;

    void SetItemTemplates(std::vector<std::shared_ptr<Prefab>> templates) {
        _templates = std::move(templates);
    }
    void SetItemSpacing(float spacing) { _itemSpacing = spacing; }
    /// Rows made so far (shown or waiting for reuse).
    [[nodiscard]] int CreatedCount() const { return _created; }

    void LateUpdate() override;
    void ReadFields(FieldReader& reader) override;

private:
    struct Shown {
        int index;
        Ref<ListViewItem> item;
    };

    [[nodiscard]] ScrollRect* Scroll();
    [[nodiscard]] float RowHeight(std::string_view templateName) const;
    void UpdateShown(bool refreshAll);
    void Place(ListViewItem& item, int index);
    void Recycle(ListViewItem& item);

    std::vector<std::shared_ptr<Prefab>> _templates;
    float _itemSpacing = 0.0f;
    int _itemCount = 0;
    RowFunction _rowFunction;
    std::vector<Shown> _shown;
    std::map<std::string, std::vector<Ref<ListViewItem>>, std::less<>> _pool;
    float _rowHeight = 0.0f;  // the first template's, used for the visible range
    int _created = 0;
    bool _inUpdate = false;
};

}  // namespace engine::ui
