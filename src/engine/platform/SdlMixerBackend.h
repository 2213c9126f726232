#pragma once
// The sound device: the SDL mixer at 44100 Hz, 16-bit stereo, filled by our own mix of
// up to 32 voices. It registers itself as the opener AudioSystem::openDevice() uses;
// nothing else names it.
