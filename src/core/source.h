// Who or what a line, an effect or a harm comes from: the hero, a monster (by
// its id, so that a monster that dies on the way is looked up again, never
// kept), or a thing of the level. Lines, effects and damage take one, so that
// a monster's bolt is the hero's bolt with another source.
#pragma once

#include <cstdint>

namespace varn {

enum class SourceKind : uint8_t {
    Nobody,   // poison, bleeding, a crystal: nobody to blame or to spare
    Hero,
    Monster,  // monsterId names it
    Trap,
    Pool,
    Feature,  // a room feature, an altar, a fountain
    Item,     // an item acting on its own (an exploding potion on the floor)
};

struct Source {
    SourceKind kind = SourceKind::Nobody;
    int32_t monsterId = 0;  // with SourceKind::Monster only

    static constexpr Source Nobody() { return {SourceKind::Nobody, 0}; }
    static constexpr Source Hero() { return {SourceKind::Hero, 0}; }
    static constexpr Source Monster(int32_t id) { return {SourceKind::Monster, id}; }
    static constexpr Source Of(SourceKind kind) { return {kind, 0}; }

    constexpr bool IsHero() const { return kind == SourceKind::Hero; }
    constexpr bool IsMonster() const { return kind == SourceKind::Monster; }
    constexpr bool IsMonster(int32_t id) const { return kind == SourceKind::Monster && monsterId == id; }
    constexpr bool operator==(const Source&) const = default;
};

}  // namespace varn
