#pragma once

namespace Vorbex::Services::MetaGame::Shop {

// The merge rule of catalogue models: a newer copy's value replaces ours only when it has one (a text, a shared
// list or object); what the newer copy lacks is kept.
template <class T>
void TakeWhenSet(T& mine, const T& theirs) {
    if (theirs) mine = theirs;
}

} // namespace Vorbex::Services::MetaGame::Shop
