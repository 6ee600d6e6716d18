"""Tables and builders of tools/content/gen_cat_scenes.py."""
