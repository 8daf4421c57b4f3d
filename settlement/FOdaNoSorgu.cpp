// Filled in by the room charge build-up.
