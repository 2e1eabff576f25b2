/*
 * Appends bands and items to the report tree and finds them again by linear scan. The lists hold
 * unique_ptrs, so a raw pointer handed out stays good while its vector grows and dies with its
 * owner. Name searches ignore case and give the first match in insertion order, or null.
 */
#include "platform/report/Report.h"

#include <algorithm>

namespace report {

Item* Band::Add(ItemKind kind, const QString& name, const QRectF& rect) {
    auto item = std::make_unique<Item>(kind, name);
    item->Rect = rect;
    Items.push_back(std::move(item));
    return Items.back().get();
}

Item* Band::FindItem(const QString& name) const {
    for (const auto& item : Items)
        if (item->Name.compare(name, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

double Band::ItemsRight() const {
    // The maximum starts at 0, so an item lying wholly left of the band's edge counts as 0.
    double right = 0;
    for (const auto& item : Items) right = std::max(right, item->Rect.right());
    return right;
}

void Band::Remove(Item* item) {
    // The item is freed here and `item` dangles afterwards; a pointer this band does not hold
    // removes nothing.
    Items.erase(std::remove_if(Items.begin(), Items.end(),
                               [item](const auto& p) { return p.get() == item; }),
                Items.end());
}

Band* Report::AddBand(BandKind kind, const QString& name, double height) {
    Bands.push_back(std::make_unique<Band>(kind, name, height));
    return Bands.back().get();
}

Band* Report::FindBand(const QString& name) const {
    for (const auto& band : Bands)
        if (band->Name.compare(name, Qt::CaseInsensitive) == 0) return band.get();
    return nullptr;
}

Band* Report::FirstBand(BandKind kind) const {
    for (const auto& band : Bands)
        if (band->Kind == kind) return band.get();
    return nullptr;
}

Item* Report::FindItem(const QString& name) const {
    for (const auto& band : Bands)
        if (Item* item = band->FindItem(name)) return item;
    return nullptr;
}

}  // namespace report
