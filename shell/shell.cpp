// Anchor of the shell library until its first classes land.
