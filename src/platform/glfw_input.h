// The pointer, the buttons and the keys (M too) as GLFW reports them, gathered between two samples
// for both GLFW back ends (the desktop's window and the page's canvas), which share the game's key
// table this way. The game takes what was gathered through platform.h.
#pragma once

struct GLFWwindow;

// Registers the pointer, button and key callbacks on window. F11 is not one of the game's keys:
// a press of it calls onF11, when there is one.
void watchInput(GLFWwindow* window, void (*onF11)());

// The pointer where GLFW last reported it, in window coordinates.
void lastCursor(double& x, double& y);

// A press of the mute switch from elsewhere than M (the page's sound button), taken as M's are.
void noteMutePress();

// A press of the help key from elsewhere than F1 or H (the page's Help button), taken as theirs
// are.
void noteHelpPress();
