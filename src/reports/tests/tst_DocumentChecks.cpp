// checks filled below
