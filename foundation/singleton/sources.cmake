# Header-only: Singleton.h, PlexaSingleton.h, ScriptableSingleton.h.
