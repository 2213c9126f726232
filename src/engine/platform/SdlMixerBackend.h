#pragma once
// The sound device: the SDL mixer at 44100 Hz, 16-bit stereo, 32 voices. It registers
// itself as the opener AudioSystem::openDevice() uses; nothing else names it.
