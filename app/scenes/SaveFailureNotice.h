#pragma once

// Tells the player once, when saving starts failing, that progress cannot be saved.
void InstallSaveFailureNotice();
void RemoveSaveFailureNotice();
