// The hero: key commands, controls, movement and the death sequence.
#pragma once

void HandleKeyCommand();
void ApplyJoystick();
void ApplyKeyState();
void UpdateHero();
