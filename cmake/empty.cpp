// Keeps the backend library non-empty while its folder has no sources of its own.
