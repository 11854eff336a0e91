#pragma once

#include "DBCGridColumn.h"

#include <functional>
#include <memory>
#include <vector>

// The collection of control columns of the column grid.
class TGridColumns
{
public:
    TGridColumns();
    ~TGridColumns();
    TGridColumns(const TGridColumns &) = delete;
    TGridColumns &operator=(const TGridColumns &) = delete;

    TGColumn *Add();
    void Delete(int Index);
    void Clear();
    int Count() const { return int(FItems.size()); }

    // Items[Index]; GetColumn returns nullptr out of range.
    TGColumn *GetColumn(int Index) const;
    TGColumn *operator[](int Index) const { return GetColumn(Index); }
    // Assigns the given column onto the stored one (every property copied).
    void SetColumn(int Index, const TGColumn &Value);
    // Makes this collection a copy of Source: as many columns, each a copy.
    void Assign(const TGridColumns &Source);

    // An item reports a change of one of its properties (Changed for this item only).
    void Update(TGColumn *Item);
    // Hears each reported change; nothing else reacts (the grid is not repainted).
    std::function<void(TGColumn *Item)> OnUpdate;

private:
    std::vector<std::unique_ptr<TGColumn>> FItems;
};
