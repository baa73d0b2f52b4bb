/*
 * Keeps a window of live rows over a longer list. Each update turns the content's scroll offset
 * into a range of indices, moves rows outside it to a pool kept per template name, and asks the
 * row function for the indices that have no row. That function normally calls back into
 * `NewListViewItem`, which empties the pool before copying a template. The scroll range and row
 * positions rest on one shared row height, taken from the first template, so `InitListView` has to
 * run before rows can appear.
 */
#include "engine/ui/ListView.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/ListViewItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

/// A template's row height: its root rectangle's height as written in the template.
float TemplateHeight(const Prefab& prefab) {
    const auto& roots = prefab.Document().Roots();
    if (roots.empty()) {
        return 0.0f;
    }
    for (const auto& component : roots.front().components) {
        if (component.type == "RectTransform" && component.fields.contains("sizeDelta")) {
            const auto& size = component.fields["sizeDelta"];
            if (size.is_array() && size.size() >= 2 && size[1].is_number()) {
                return size[1].get<float>();
            }
        }
    }
    // Reached when the root has no rectangle with a numeric height; a template without roots gives
    // 0 instead.
    return 100.0f;
}

}  // namespace

ScrollRect* ListView::Scroll() {
    return GetGameObject().GetComponent<ScrollRect>();
}

float ListView::RowHeight(std::string_view templateName) const {
    for (const auto& prefab : _templates) {
        if (prefab && prefab->Name() == templateName) {
            return TemplateHeight(*prefab);
        }
    }
    return _rowHeight;
}

void ListView::InitListView(int itemCount, RowFunction onGetItemByIndex) {
    _rowFunction = std::move(onGetItemByIndex);
    // Set before the count, because `SetListItemCount` already needs it for the content's height
    // and the visible range.
    _rowHeight = _templates.empty() || !_templates.front() ? 100.0f : TemplateHeight(*_templates.front());
    SetListItemCount(itemCount, true);
}

void ListView::SetListItemCount(int itemCount, bool resetPosition) {
    _itemCount = std::max(itemCount, 0);
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr) {
        Log::Error("ListView '{}': its scroll view has no content", GetGameObject().Name());
        return;
    }
    // Spacing lies between rows only, so the one after the last row is taken off: 10 rows of 40
    // with spacing 5 give 10 * 45 - 5 = 445.
    const float height =
        static_cast<float>(_itemCount) * (_rowHeight + _itemSpacing) - (_itemCount > 0 ? _itemSpacing : 0.0f);
    // Anchored along the parent's top edge with the pivot at the top, so the content takes its
    // parent's width and a change of height moves only its lower end.
    content->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                 resetPosition ? glm::vec2(0.0f) : content->AnchoredPosition(), {0.0f, height});
    UpdateShown(false);
}

ListViewItem* ListView::NewListViewItem(std::string_view templateName) {
    auto& pool = _pool[std::string(templateName)];
    // A pooled row may have been destroyed while it waited; such references are dropped until a
    // live row turns up.
    while (!pool.empty()) {
        Ref<ListViewItem> reused = pool.back();
        pool.pop_back();
        if (ListViewItem* item = reused.Get()) {
            item->GetGameObject().SetActive(true);
            return item;
        }
    }
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    for (const auto& prefab : _templates) {
        if (!prefab || prefab->Name() != templateName || content == nullptr) {
            continue;
        }
        GameObject* copy = Instantiate(*prefab, GetWorld(), &content->GetTransform());
        if (copy == nullptr) {
            return nullptr;
        }
        copy->SetName(std::string(templateName));
        auto* item = copy->GetComponent<ListViewItem>();
        if (item == nullptr) {
            item = &copy->AddComponent<ListViewItem>();
        }
        // `Recycle` files the row under this name, so it is handed out again only for the same
        // template.
        item->_templateName = std::string(templateName);
        ++_created;
        return item;
    }
    Log::Error("ListView '{}': no row template named '{}'", GetGameObject().Name(), templateName);
    return nullptr;
}

// Hangs the row from the content's top centre and leaves its size alone. With height 40 and
// spacing 5, index 3 lies at y = -135.
void ListView::Place(ListViewItem& item, int index) {
    item._index = index;
    auto* rect = item.GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &item.GetGameObject().AddComponent<RectTransform>();
    }
    const float top = static_cast<float>(index) * (_rowHeight + _itemSpacing);
    rect->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, rect->SizeDelta());
}

void ListView::Recycle(ListViewItem& item) {
    item._index = -1;
    _pool[item.TemplateName()].emplace_back(&item);
}

void ListView::UpdateShown(bool refreshAll) {
    // The row function runs inside this method and may call something that leads back here, such
    // as `SetListItemCount`. The nested call does nothing, which keeps `_shown` and `_pool` from
    // changing under the loops; the next `LateUpdate` picks up the new state.
    if (_inUpdate || !_rowFunction) {
        return;
    }
    _inUpdate = true;
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    // An empty range unless set below: with `last` at -1 the rows still shown all fall outside it
    // and no new ones are requested.
    int first = 0;
    int last = -1;
    if (content != nullptr && _itemCount > 0) {
        // At least 1, so that rows without height cannot cause a division by zero.
        const float step = std::max(_rowHeight + _itemSpacing, 1.0f);
        const float scrolled = std::max(content->AnchoredPosition().y, 0.0f);
        const float viewHeight = scroll->Viewport().Size().y;
        // With a step of 50, a scroll of 120 and a view 200 high, `first` is floor(2.4) = 2 and
        // `last` is ceil(6.4) = 7, both held within the list.
        first = std::clamp(static_cast<int>(std::floor(scrolled / step)), 0, _itemCount - 1);
        last = std::clamp(static_cast<int>(std::ceil((scrolled + viewHeight) / step)), 0, _itemCount - 1);
    }
    // Rows that left the range (or all of them, for a refresh) go back to the pool, still active:
    // the row function most likely takes them straight back.
    std::vector<Shown> kept;
    for (const Shown& shown : _shown) {
        ListViewItem* item = shown.item.Get();
        if (item == nullptr) {
            continue;
        }
        if (refreshAll || shown.index < first || shown.index > last) {
            Recycle(*item);
        } else {
            kept.push_back(shown);
        }
    }
    _shown = std::move(kept);
    for (int index = first; index <= last; ++index) {
        const bool present =
            std::any_of(_shown.begin(), _shown.end(), [&](const Shown& s) { return s.index == index; });
        if (present) {
            continue;
        }
        ListViewItem* item = _rowFunction(*this, index);
        // A null row is not recorded, so its index is asked for again at the next update.
        if (item != nullptr) {
            Place(*item, index);
            _shown.push_back({index, Ref<ListViewItem>(item)});
        }
    }
    // Only rows that were not taken back are hidden, after all requests are done.
    for (auto& [name, pool] : _pool) {
        for (const auto& waiting : pool) {
            if (ListViewItem* item = waiting.Get()) {
                item->GetGameObject().SetActive(false);
            }
        }
    }
    // New rows were appended behind the kept ones, so scrolling up can leave an order such as 5,
    // 6, 4; `ShownItems` relies on the sorted order.
    std::sort(_shown.begin(), _shown.end(), [](const Shown& a, const Shown& b) { return a.index < b.index; });
    _inUpdate = false;
}

void ListView::RefreshAllShownItem() {
    UpdateShown(true);
}

std::vector<ListViewItem*> ListView::ShownItems() const {
    std::vector<ListViewItem*> items;
    for (const Shown& shown : _shown) {
        if (ListViewItem* item = shown.item.Get()) {
            items.push_back(item);
        }
    }
    return items;
}

// Compares the range with the scroll position again on each call, so scrolling needs no notice to
// the list.
void ListView::LateUpdate() {
    UpdateShown(false);
}

void ListView::ReadFields(FieldReader& reader) {
    reader.Read("itemTemplates", _templates);
    reader.Read("itemSpacing", _itemSpacing);
}

}  // namespace engine::ui
