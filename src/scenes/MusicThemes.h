#pragma once
// The game's three themes as note data of our own for a MIDI player with General MIDI
// instruments: the menu's, the fight's and survival's, each in two arrangements. Each
// song is eight bars that loop on the bar.
#include "engine/audio/MidiSong.h"

namespace MusicThemes {
// arrangement 0 or 1
MidiSong menu(int arrangement);
MidiSong fight(int arrangement);
MidiSong survival(int arrangement);
}  // namespace MusicThemes
