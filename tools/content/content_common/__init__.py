"""What every game's content generator uses: file writers under one output folder (writers), scene and
prefab entry builders (builders) and sound synthesis (synth)."""
