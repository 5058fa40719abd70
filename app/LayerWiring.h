#pragma once

// Connects the events each layer declares (the world's, the screens', the ads', the engagement
// actions') to the layers above that answer them. Every earlier connection is dropped first, so a
// reset of the process state can connect them again.
void ConnectLayers();
